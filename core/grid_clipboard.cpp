/*
 * Exchanges the selected block with the clipboard as one transfer text, UTF-16 on the grid's side
 * and UTF-8 on the Ui service's. Cutting is a copy followed by clearing the selection. Pasting
 * measures the text before it writes, so a block that is too large leaves the grid untouched.
 */
#include "core/grid_clipboard.h"

#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/ui_service.h"
#include "platform/utf16_convert.h"

namespace numora {

void CopySelection(const GridDocument& grid, const GridReadings& readings) {
  const GridRect r = readings.SelectionRect();
  Ui().SetClipboardText(Utf16ToUtf8(grid.TransferText(r.Left, r.Top, r.Cols(), r.Rows())));
}

void CutSelection(GridDocument& grid, const GridReadings& readings) {
  // The copy must come first, since clearing empties the cells it reads.
  CopySelection(grid, readings);
  const GridRect r = readings.SelectionRect();
  grid.ClearBlock(r.Left, r.Top, r.Cols(), r.Rows());
}

std::string PasteTooLargeMessage(std::int64_t rows, std::int64_t cols) {
  return "粘贴的数据有 " + std::to_string(rows) + " 行、" + std::to_string(cols) +
         " 列，从所选单元格起超出了表格的最大行列数（" + std::to_string(GridDocument::kMaxRowCount - 1) +
         " 行、" + std::to_string(GridDocument::kMaxColCount - 1) + " 列），没有粘贴。";
}

void PasteAtSelection(GridDocument& grid, const GridReadings& readings) {
  const std::u16string text = Utf8ToUtf16(Ui().ClipboardText());
  if (text.empty()) return;
  const GridRect r = readings.SelectionRect();
  const auto [cols, rows] = GridDocument::TransferTextSpan(text);
  // Left + cols is one past the last pasted column, so a block ending exactly at the limit still
  // fits.
  if (r.Left + cols > GridDocument::kMaxColCount || r.Top + rows > GridDocument::kMaxRowCount) {
    Ui().ShowMessage(PasteTooLargeMessage(rows, cols));
    return;
  }
  grid.PasteTransferText(r.Left, r.Top, text, GridDocument::Grow::Yes);
}

}  // namespace numora
