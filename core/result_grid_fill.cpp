#include "core/result_grid_fill.h"

#include <string>
#include <vector>

#include "platform/utf16_convert.h"

namespace numora {

void FillResultGrid(GridDocument& grid, const ResultReport& report) {
  GridDocument::UpdateScope batch(grid);
  grid.Clear();
  grid.Resize(report.ColCount(), report.RowCount());
  if (report.ColCount() == 0) return;
  // Row by row, each as far as it holds texts: no copy of the whole report.
  for (int r = 0; r < report.RowCount(); ++r) {
    const std::vector<std::string>& texts = report.RowTexts(r);
    bool any = false;
    for (const std::string& text : texts) any = any || !text.empty();
    if (!any) continue;
    TextBlock16 line(1, static_cast<int>(texts.size()));
    for (std::size_t c = 0; c < texts.size(); ++c) Utf8ToUtf16(texts[c], line.at(0, static_cast<int>(c)));
    grid.WriteBlock(0, r, line);
  }
}

}  // namespace numora
