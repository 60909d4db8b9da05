#include "computewin/task_handoff.h"

#include "platform/grid_document.h"

namespace numora {

namespace {

// The task grid becomes `col_count` by rows + 1 and receives the block's
// first col_count - 1 columns.
void CopyColumns(const GridDocument& main, const Block& b, int col_count, GridDocument& task) {
  const int rows = b.Rows();
  const int cols = col_count - 1;
  // Read first: cells outside the main grid come back empty.
  const TextBlock16 texts = main.ReadBlock16(b.col1, b.row1, cols, rows);
  GridDocument::UpdateScope batch(task);
  task.Resize(col_count, rows + 1);
  task.WriteBlock(1, 1, texts);
}

}  // namespace

void HandOffBlock(const GridDocument& main, const Block& block, CopyLayout layout, GridDocument& task) {
  const int rows = block.Rows();
  const int cols = block.Cols();
  if (rows + cols < 4) {
    if (layout == CopyLayout::ThreeColumns || layout == CopyLayout::Network) task.SetColCount(4);
    if (layout == CopyLayout::TwoColumns) task.SetColCount(3);
    return;
  }
  switch (layout) {
    case CopyLayout::Whole:
      CopyColumns(main, block, cols + 1, task);
      break;
    case CopyLayout::ThreeColumns:
      CopyColumns(main, block, 4, task);
      break;
    case CopyLayout::TwoColumns:
      CopyColumns(main, block, 3, task);
      break;
    case CopyLayout::Network:
      if (cols == 3)
        CopyColumns(main, block, 4, task);
      else
        task.SetColCount(4);
      break;
  }
}

}  // namespace numora
