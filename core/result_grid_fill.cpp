#include "core/result_grid_fill.h"

#include <string>
#include <vector>

#include "platform/utf16_convert.h"

namespace numora {

void FillResultGrid(GridDocument& grid, const ResultReport& report) {
  GridDocument::UpdateScope batch(grid);
  grid.Clear();
  grid.Resize(report.ColCount(), report.RowCount());
  const int cols = report.ColCount();
  if (cols == 0) return;
  // Row by row through one reused block: no copy of the whole report.
  TextBlock16 line(1, cols);
  const std::vector<std::string>& cells = report.Cells();
  for (int r = 0; r < report.RowCount(); ++r) {
    bool any = false;
    for (int c = 0; c < cols; ++c) {
      const std::string& text = cells[static_cast<std::size_t>(r) * cols + c];
      Utf8ToUtf16(text, line.at(0, c));
      any = any || !text.empty();
    }
    if (any) grid.WriteBlock(0, r, line);
  }
}

}  // namespace numora
