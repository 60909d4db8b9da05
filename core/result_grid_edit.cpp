/*
 * Carries out the result grid's editing commands: filling it from a report, emptying it, inserting
 * and deleting rows or columns, and clipboard transfer. Changes go to the GridDocument, while the
 * current cell and selection are read from GridReadings. Row 0 and column 0 are the fixed header,
 * which the delete commands leave in place.
 */
#include "core/result_grid_edit.h"

#include <algorithm>
#include <string>

#include "platform/number_text.h"
#include "platform/ui_service.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

constexpr std::string_view kNewQuestion = "是否去掉当前表格数据?";
constexpr std::string_view kConfirmCaption = "Confirm";

int AskInsertCount(std::string_view caption, QWidget* owner) {
  const std::string answer = Ui().InputBoxOrDefault(caption, kIntegerPrompt, "1", owner);
  return StrToInt(answer);
}

}  // namespace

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
    // The grid was cleared above, so an empty row needs no write.
    if (any) grid.WriteBlock(0, r, line);
  }
}

bool AnsweredYes(std::string_view text, std::string_view caption, QWidget* owner) {
  return Ui().Confirm(text, caption, owner) == MsgResult::Yes;
}

// Returns false with the grid untouched unless the user answers Yes.
bool NewResultGrid(GridDocument& grid, QWidget* owner) {
  if (!AnsweredYes(kNewQuestion, kConfirmCaption, owner)) return false;
  GridDocument::UpdateScope batch(grid);
  grid.Clear();
  grid.Resize(kNewResultColCount, kNewResultRowCount);
  return true;
}

void InsertRowsAsked(GridDocument& grid, const GridReadings& readings, QWidget* owner) {
  const int n = AskInsertCount(kInsertRowsCaption, owner);
  // Zero and negative counts insert nothing, and large ones are cut to kMaxInsertCount.
  if (n > 0) grid.InsertRows(readings.CurrentCell().row, std::min(n, kMaxInsertCount));
}

void InsertColsAsked(GridDocument& grid, const GridReadings& readings, QWidget* owner) {
  const int n = AskInsertCount(kInsertColsCaption, owner);
  if (n > 0) grid.InsertCols(readings.CurrentCell().col, std::min(n, kMaxInsertCount));
}

void DeleteSelectedRows(GridDocument& grid, const GridReadings& readings) {
  const GridRect rect = readings.SelectionRect();
  // A selection reaching into the header is trimmed: Top 0 and Bottom 3 delete rows 1 and 2. With
  // only the header selected, last <= first and nothing happens.
  const int first = std::max(rect.Top, 1);
  const int last = std::min(rect.Bottom, grid.RowCount());  // one past
  if (last <= first) return;
  GridDocument::UpdateScope batch(grid);
  grid.DeleteRows(first, last - first);
  // Keeps at least one row below the fixed one, even when all were deleted.
  if (grid.RowCount() < 2) grid.SetRowCount(2);
}

void DeleteSelectedCols(GridDocument& grid, const GridReadings& readings) {
  const GridRect rect = readings.SelectionRect();
  const int first = std::max(rect.Left, 1);
  const int last = std::min(rect.Right, grid.ColCount());
  if (last <= first) return;
  GridDocument::UpdateScope batch(grid);
  grid.DeleteCols(first, last - first);
  if (grid.ColCount() < 2) grid.SetColCount(2);
}

void CopySelection(const GridDocument& grid, const GridReadings& readings) {
  const GridRect r = readings.SelectionRect();
  Ui().SetClipboardText(Utf16ToUtf8(grid.TransferText(r.Left, r.Top, r.Cols(), r.Rows())));
}

// Copies before clearing, since the clipboard text is read from the cells. The cells are emptied,
// but rows and columns stay.
void CutSelection(GridDocument& grid, const GridReadings& readings) {
  CopySelection(grid, readings);
  const GridRect r = readings.SelectionRect();
  grid.ClearBlock(r.Left, r.Top, r.Cols(), r.Rows());
}

std::string PasteTooLargeMessage(std::int64_t rows, std::int64_t cols) {
  // The limits named in the message are one lower than the constants because those count the fixed
  // row and column.
  return "粘贴的数据有 " + std::to_string(rows) + " 行、" + std::to_string(cols) +
         " 列，从所选单元格起超出了表格的最大行列数（" + std::to_string(GridDocument::kMaxRowCount - 1) +
         " 行、" + std::to_string(GridDocument::kMaxColCount - 1) + " 列），没有粘贴。";
}

void PasteAtSelection(GridDocument& grid, const GridReadings& readings) {
  const std::u16string text = Utf8ToUtf16(Ui().ClipboardText());
  if (text.empty()) return;
  const GridRect r = readings.SelectionRect();
  const auto [cols, rows] = GridDocument::TransferTextSpan(text);
  // The sum is the column count the grid would need: 3 columns pasted at column 2 fill 2 to 4 and
  // need 5. Reaching the limit exactly is therefore allowed. The check comes before any cell is
  // written, so a refused paste changes nothing.
  if (r.Left + cols > GridDocument::kMaxColCount || r.Top + rows > GridDocument::kMaxRowCount) {
    Ui().ShowMessage(PasteTooLargeMessage(rows, cols));
    return;
  }
  grid.PasteTransferText(r.Left, r.Top, text, GridDocument::Grow::Yes);
}

// An empty answer, zero or a negative number gives no value; larger numbers are capped at
// kMaxCellExtent. Callers thus receive either nothing or a positive extent.
std::optional<int> AskCellExtent(std::string_view caption, QWidget* owner) {
  const std::string answer = Ui().InputBoxOrDefault(caption, kIntegerPrompt, "", owner);
  if (answer.empty()) return std::nullopt;
  const int n = StrToInt(answer);
  if (n <= 0) return std::nullopt;
  return std::min(n, kMaxCellExtent);
}

}  // namespace numora
