/*
 * Carries out the grid's editing commands as plain functions: those that need an answer ask
 * through the Ui service first, then change the document or the appearance. Row 0 and column 0 are
 * kept out of deleting, counting and replacing, so a grid with one data row has RowCount 2.
 * Finding and replacing share one scan, ForEachMatch, which makes a count taken beforehand agree
 * with the cells replaced afterwards.
 */
#include "core/grid_edit_commands.h"

#include <algorithm>
#include <optional>

#include "core/parameter_dialogs.h"
#include "core/workbench.h"
#include "platform/blanks.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

std::u16string Trimmed16(std::string_view utf8) { return std::u16string(Trimmed(Utf8ToUtf16(utf8))); }

// Calls visit(col, row) for every data cell matching `wanted`, visiting only
// the cells that hold text; the empty cells after them are counted (and
// visited only when `visit_empty` and `wanted` is empty).
template <class Visit>
std::int64_t ForEachMatch(const GridDocument& grid, std::u16string_view wanted, bool visit_empty,
                          Visit visit) {
  std::int64_t count = 0;
  const int cols = grid.ColCount();
  for (int row = 1; row < grid.RowCount(); ++row) {
    // A row that stores nothing is treated as 1, so that column 0 stays out of the count below.
    // With 6 columns and 3 stored, columns 1 and 2 are compared and 6 - 3 = 3 empty cells are
    // added; with 0 stored, 6 - 1 = 5 are added.
    const int stored = std::max(grid.StoredCols(row), 1);
    for (int col = 1; col < stored; ++col)
      if (Trimmed(grid.CellView(col, row)) == wanted) {
        ++count;
        visit(col, row);
      }
    // Cells past the stored ones are empty, so they can match only an empty search text.
    if (!wanted.empty() || stored >= cols) continue;
    count += cols - stored;
    if (visit_empty)
      for (int col = stored; col < cols; ++col) visit(col, row);
  }
  return count;
}

int AskCount(std::string_view caption, std::string_view prompt, QWidget* owner) {
  return StrToInt(Ui().InputBoxOrDefault(caption, prompt, "1", owner));
}

}  // namespace

void InsertRowsAtCurrent(GridDocument& grid, const GridReadings& readings, const GridEditPrompts& prompts,
                         QWidget* owner) {
  const int n = AskCount(kInsertRowsCaption, prompts.insert_rows, owner);
  if (n > 0) grid.InsertRows(readings.CurrentCell().row, std::min(n, kMaxInsertCount));
}

void InsertColsAtCurrent(GridDocument& grid, const GridReadings& readings, const GridEditPrompts& prompts,
                         QWidget* owner) {
  const int n = AskCount(kInsertColsCaption, prompts.insert_cols, owner);
  if (n > 0) grid.InsertCols(readings.CurrentCell().col, std::min(n, kMaxInsertCount));
}

void DeleteSelectedRows(GridDocument& grid, const GridReadings& readings) {
  const GridRect rect = readings.SelectionRect();
  // Clipping keeps row 0: a selection from Top 0 to Bottom 4 in a 10-row grid gives first 1 and
  // last 4, deletes rows 1 to 3 and leaves 7. A selection of row 0 alone gives last <= first and
  // deletes nothing.
  const int first = std::max(rect.Top, 1);
  const int last = std::min(rect.Bottom, grid.RowCount());  // one past
  if (last <= first) return;
  GridDocument::UpdateScope batch(grid);
  grid.DeleteRows(first, last - first);
  // RowCount includes row 0, so 2 stands for one data row. Deleting all data rows leaves 1, and
  // the grid is enlarged again inside the same update scope.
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

void SelectAllCells(GridAppearance& appearance) { appearance.SelectAll(); }

void ClearBlockAsked(GridDocument& grid, const Block& block, QWidget* owner) {
  const bool whole_grid = block.IsSingleCell();
  const std::string_view question = whole_grid ? kGridClearAllQuestion : kGridClearSelectionQuestion;
  // Only Yes clears: a box closed without an answer keeps the cells.
  if (Ui().Confirm(question, kGridClearCaption, owner) != MsgResult::Yes) return;
  if (whole_grid)
    grid.Clear();
  else
    grid.ClearBlock(block.col1, block.row1, block.Cols(), block.Rows());
}

void ClearCells(Workbench& wb) {
  // The block is copied before the question appears, so the answer applies to the cells selected
  // at the click.
  const Block block = wb.SelectBlock();
  ClearBlockAsked(wb.Document(), block, wb.Owner());
}

std::int64_t CountCellsEqualTo(const GridDocument& grid, std::string_view text) {
  // Passing false lets the empty tail of a row be counted by subtraction without walking it, which
  // keeps counting cheap on a large grid.
  return ForEachMatch(grid, Trimmed16(text), false, [](int, int) {});
}

std::int64_t ReplaceCellsEqualTo(GridDocument& grid, std::string_view text, std::string_view replacement) {
  const std::u16string wanted = Trimmed16(text);
  // The replacement is written as given; ReplaceAnswered has already trimmed it. With an empty
  // one, the cells of a row's empty tail are counted but not visited.
  const std::u16string with = Utf8ToUtf16(replacement);
  GridDocument::UpdateScope batch(grid);
  // Writing changes no cell that is yet to be visited, so the scan can write
  // as it goes; an empty cell given an empty text stays as it is.
  return ForEachMatch(grid, wanted, !with.empty(), [&](int col, int row) { grid.SetCell(col, row, with); });
}

std::string TooManyReplacementsMessage(std::int64_t count) {
  return "要替换的单元格有 " + std::to_string(count) + " 个，超过了 " + std::to_string(kMaxReplacedCells) +
         " 个，表格没有改变。";
}

std::string FoundMessage(std::string_view text, std::int64_t count) {
  if (text.empty()) return "共查找到空格 " + std::to_string(count) + " 个";
  return "查找到 " + std::string(text) + " 共 " + std::to_string(count) + " 个";
}

std::string ReplacedMessage(std::int64_t count) { return "共替换了 " + std::to_string(count) + " 处"; }

void FindAnswered(const GridDocument& grid, const FindReplaceState& state) {
  if (state.OkFlag != 1) return;
  const std::string text = Utf16ToUtf8(Trimmed16(state.Edit1));
  Ui().ShowMessage(FoundMessage(text, CountCellsEqualTo(grid, text)));
}

void ReplaceAnswered(GridDocument& grid, const FindReplaceState& state) {
  if (state.OkFlag != 1) return;
  const std::string replacement = Utf16ToUtf8(Trimmed16(state.Edit3));
  // An empty find text writes every empty cell: refuse more than the grid
  // can take in memory before writing any.
  if (!replacement.empty()) {
    // Exactly kMaxReplacedCells still goes ahead, and the limit holds for a non-empty search text
    // too. An empty replacement skips this count, since it adds no text.
    const std::int64_t count = CountCellsEqualTo(grid, state.Edit2);
    if (count > kMaxReplacedCells) {
      Ui().ShowMessage(TooManyReplacementsMessage(count));
      return;
    }
  }
  Ui().ShowMessage(ReplacedMessage(ReplaceCellsEqualTo(grid, state.Edit2, replacement)));
}

std::optional<int> AskCellExtent(std::string_view caption, std::string_view prompt, QWidget* owner) {
  const std::string answer = Ui().InputBoxOrDefault(caption, prompt, "", owner);
  // This test must precede StrToInt, for which an empty text is no whole number. Further on, 0 or
  // -3 gives nullopt, 80 stays 80 and 1500 becomes 1000.
  if (answer.empty()) return std::nullopt;
  const int n = StrToInt(answer);
  if (n <= 0) return std::nullopt;
  return std::min(n, kMaxCellExtent);
}

void AskColumnWidth(GridAppearance& appearance, const GridEditPrompts& prompts, QWidget* owner) {
  if (const std::optional<int> width = AskCellExtent(kColWidthCaption, prompts.col_width, owner))
    appearance.SetDefaultColWidth(*width);
}

void AskRowHeight(GridAppearance& appearance, const GridEditPrompts& prompts, QWidget* owner) {
  if (const std::optional<int> height = AskCellExtent(kRowHeightCaption, prompts.row_height, owner))
    appearance.SetDefaultRowHeight(*height);
}

void ChooseGridFont(GridAppearance& appearance, QWidget* owner) {
  if (const std::optional<FontChoice> font = Ui().ChooseFont(appearance.Font(), owner))
    appearance.SetFont(*font);
}

void ChooseGridColor(GridAppearance& appearance, QWidget* owner) {
  if (const std::optional<std::uint32_t> rgb = Ui().ChooseColor(appearance.Color(), owner))
    appearance.SetColor(*rgb);
}

void FillTableSize(const GridDocument& grid, TableSizeState& state) {
  // Row 0 and column 0 are not data, so a RowCount of 101 is passed on as 100.
  state.Fill(grid.RowCount() - 1, grid.ColCount() - 1);
}

void ApplyTableSizeAnswer(GridDocument& grid, const TableSizeState& state) { ApplyTableSize(state, grid); }

}  // namespace numora
