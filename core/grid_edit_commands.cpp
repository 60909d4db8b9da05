#include "core/grid_edit_commands.h"

#include <algorithm>
#include <optional>

#include "core/parameter_dialogs.h"
#include "core/result_grid_edit.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

// Blanks and control characters at both ends go, as the class library's Trim.
std::u16string_view Trimmed(std::u16string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] <= u' ') ++first;
  while (last > first && text[last - 1] <= u' ') --last;
  return text.substr(first, last - first);
}

std::u16string Trimmed16(std::string_view utf8) { return std::u16string(Trimmed(Utf8ToUtf16(utf8))); }

// Calls visit(col, row) for every data cell matching `wanted`.
template <class Visit>
std::int64_t ForEachMatch(const GridDocument& grid, std::u16string_view wanted, Visit visit) {
  std::int64_t count = 0;
  for (int row = 1; row < grid.RowCount(); ++row)
    for (int col = 1; col < grid.ColCount(); ++col)
      if (Trimmed(grid.CellView(col, row)) == wanted) {
        ++count;
        visit(col, row);
      }
  return count;
}

int AskCount(std::string_view caption, std::string_view prompt, QWidget* owner) {
  return StrToInt(Ui().InputBoxOrDefault(caption, prompt, "1", owner));
}

std::optional<int> AskExtent(std::string_view caption, std::string_view prompt, QWidget* owner) {
  const std::string answer = Ui().InputBoxOrDefault(caption, prompt, "", owner);
  if (answer.empty()) return std::nullopt;
  const int n = StrToInt(answer);
  if (n <= 0) return std::nullopt;
  return std::min(n, kMaxCellExtent);
}

}  // namespace

void CutCells(Workbench& wb) { CutSelection(wb.Document(), wb.Readings()); }

void CopyCells(Workbench& wb) { CopySelection(wb.Document(), wb.Readings()); }

void PasteCells(Workbench& wb) { PasteAtSelection(wb.Document(), wb.Readings()); }

void InsertRowsAtCurrent(Workbench& wb) {
  const int n = AskCount(kInsertRowsCaption, kMainInsertRowsPrompt, wb.Owner());
  if (n > 0) wb.Document().InsertRows(wb.Readings().CurrentCell().row, std::min(n, kMaxInsertCount));
}

void InsertColsAtCurrent(Workbench& wb) {
  const int n = AskCount(kInsertColsCaption, kMainInsertColsPrompt, wb.Owner());
  if (n > 0) wb.Document().InsertCols(wb.Readings().CurrentCell().col, std::min(n, kMaxInsertCount));
}

void DeleteSelectedRowsOf(Workbench& wb) { DeleteSelectedRows(wb.Document(), wb.Readings()); }

void DeleteSelectedColsOf(Workbench& wb) { DeleteSelectedCols(wb.Document(), wb.Readings()); }

void SelectAllCells(GridAppearance& appearance) { appearance.SelectAll(); }

void ClearCells(Workbench& wb) {
  const Block block = wb.SelectBlock();
  const bool whole_grid = block.IsSingleCell();
  const std::string_view question = whole_grid ? kGridClearAllQuestion : kGridClearSelectionQuestion;
  if (Ui().Confirm(question, kGridClearCaption, wb.Owner()) == MsgResult::No) return;
  if (whole_grid)
    wb.Document().Clear();
  else
    wb.Document().ClearBlock(block.col1, block.row1, block.Cols(), block.Rows());
}

std::int64_t CountCellsEqualTo(const GridDocument& grid, std::string_view text) {
  return ForEachMatch(grid, Trimmed16(text), [](int, int) {});
}

std::int64_t ReplaceCellsEqualTo(GridDocument& grid, std::string_view text, std::string_view replacement) {
  const std::u16string wanted = Trimmed16(text);
  const std::u16string with = Utf8ToUtf16(replacement);
  GridDocument::UpdateScope batch(grid);
  // Writing changes no cell that is yet to be visited, so the scan can write as it goes.
  return ForEachMatch(grid, wanted, [&](int col, int row) { grid.SetCell(col, row, with); });
}

std::string FoundMessage(std::string_view text, std::int64_t count) {
  if (text.empty()) return "共查找到空格 " + std::to_string(count) + " 个";
  return "查找到 " + std::string(text) + " 共 " + std::to_string(count) + " 个";
}

std::string ReplacedMessage(std::int64_t count) { return "共替换了 " + std::to_string(count) + " 处"; }

void FindAnswered(Workbench& wb, const FindReplaceState& state) {
  if (state.OkFlag != 1) return;
  const std::string text = Utf16ToUtf8(Trimmed16(state.Edit1));
  Ui().ShowMessage(FoundMessage(text, CountCellsEqualTo(wb.Document(), text)));
}

void ReplaceAnswered(Workbench& wb, const FindReplaceState& state) {
  if (state.OkFlag != 1) return;
  const std::string replacement = Utf16ToUtf8(Trimmed16(state.Edit3));
  Ui().ShowMessage(ReplacedMessage(ReplaceCellsEqualTo(wb.Document(), state.Edit2, replacement)));
}

void AskColumnWidth(GridAppearance& appearance, QWidget* owner) {
  if (const std::optional<int> width = AskExtent(kColWidthCaption, kMainColWidthPrompt, owner))
    appearance.SetDefaultColWidth(*width);
}

void AskRowHeight(GridAppearance& appearance, QWidget* owner) {
  if (const std::optional<int> height = AskExtent(kRowHeightCaption, kMainRowHeightPrompt, owner))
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

void FillTableSize(const Workbench& wb, TableSizeState& state) {
  state.Fill(wb.Document().RowCount() - 1, wb.Document().ColCount() - 1);
}

void ApplyTableSizeAnswer(Workbench& wb, const TableSizeState& state) {
  ApplyTableSize(state, wb.Document());
}

}  // namespace numora
