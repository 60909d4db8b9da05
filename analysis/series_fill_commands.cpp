/*
 * Runs a dialog-driven series fill in two passes over the selected block. The first pass turns the
 * dialog's choices into settings and has FillSeriesColumn produce one result per column, checking
 * it for overflow; the second writes the results to the grid. The write mode travels with a
 * column's values and decides whether the column is skipped, written as general text or formatted
 * by the workbench.
 */
#include "analysis/series_fill_commands.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/command_registry.h"
#include "core/parameter_dialogs.h"
#include "core/workbench.h"
#include "platform/errors.h"
#include "platform/field_text.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

SeriesFillSettings SeriesSettingsOf(const DataParametersState& s) {
  SeriesFillSettings out;
  out.step = FieldReal(s.Edit7);
  out.end = FieldReal(s.Edit8);
  out.step_given = !s.Edit7.empty();
  out.end_given = !s.Edit8.empty();
  out.trend = s.CheckBox1;
  // RadioButton8 is not tested here: Arithmetic is the fallback, so SZCLI10Click checks separately
  // that one of the four kind buttons is on.
  if (s.RadioButton9)
    out.kind = SeriesKind::Geometric;
  else if (s.RadioButton10)
    out.kind = SeriesKind::Linear;
  else if (s.RadioButton11)
    out.kind = SeriesKind::Auto;
  else
    out.kind = SeriesKind::Arithmetic;
  return out;
}

void SZCLI10Click(Workbench& wb) {
  const Block b = wb.SelectBlock();
  const std::optional<DataParametersState> answer =
      Ui().AskDialog<DataParametersState>(wb.Window("FrmSZCL"), [](DataParametersState& s) { s.ActivePage = 2; });
  if (!answer) return;
  const DataParametersState& s = *answer;
  if (s.OkFlag != 1) return;
  // Converted before the direction and kind are checked, so a malformed step or end value raises
  // its error even when nothing would be filled.
  const SeriesFillSettings settings = SeriesSettingsOf(s);
  // Only the column direction fills; the row direction leaves the grid as it is.
  if (!s.RadioButton7) return;
  if (!s.RadioButton8 && !s.RadioButton9 && !s.RadioButton10 && !s.RadioButton11) return;

  const std::int32_t n = b.Rows(), c = b.Cols();
  const arrayss V = wb.ReadMatrixExt(b);
  // Every column is computed before any cell is written, so a series that
  // overflows leaves the whole block as it was.
  std::vector<SeriesColumn> columns;
  columns.reserve(static_cast<std::size_t>(c));
  for (std::int32_t j = 1; j <= c; ++j) {
    columns.push_back(FillSeriesColumn(n, V, j, settings));
    const SeriesColumn& col = columns.back();
    if (col.write == SeriesWrite::Untouched) continue;
    for (std::int32_t t = 1; t <= n; ++t)
      if (!std::isfinite(col.values[t])) throw MathError(MathError::Kind::Overflow);
  }

  GridDocument& doc = wb.Document();
  GridDocument::UpdateScope update(doc);
  for (std::int32_t j = 1; j <= c; ++j) {
    const SeriesColumn& col = columns[static_cast<std::size_t>(j) - 1];
    if (col.write == SeriesWrite::Untouched) continue;
    for (std::int32_t t = 1; t <= n; ++t) {
      const long double v = col.values[t];
      // CellAt takes row then column, counted from 1 within the block; SetCell takes the grid
      // column first.
      const GridCell cell = b.CellAt(t, j);
      doc.SetCell(cell.col, cell.row, col.write == SeriesWrite::Plain ? GeneralText(v) : wb.Format(v));
    }
  }
}

CommandTable SeriesFillCommands() {
  return {
      {"SZCLI10", SZCLI10Click},
  };
}

}  // namespace numora
