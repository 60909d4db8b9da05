// The main grid's editing commands (the "编辑" menu, the grid's pop-up menu
// and the grid settings of the "系统" menu) as logic over the workbench's
// document and readings. What the commands change on the widget itself
// (selection, sizes, font, colour) goes through a GridAppearance, so every
// command runs headless against a scripted UiService.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui_service.h"

class QWidget;

namespace numora {

class GridDocument;
class Workbench;
struct FindReplaceState;
struct TableSizeState;

// Input boxes of the main grid; the prompts end in blanks as shown.
inline constexpr std::string_view kMainInsertRowsPrompt = "输入整数            ";  // 12 blanks
inline constexpr std::string_view kMainInsertColsPrompt = "输入整数          ";    // 10 blanks
inline constexpr std::string_view kMainColWidthPrompt = "输入整数           ";     // 11 blanks
inline constexpr std::string_view kMainRowHeightPrompt = "输入整数            ";   // 12 blanks

inline constexpr std::string_view kGridClearSelectionQuestion = "是否清除当前表格所选的数据?";
inline constexpr std::string_view kGridClearAllQuestion = "是否清除当前表格全部数据?";
inline constexpr std::string_view kGridClearCaption = "Confirm";

// The grid widget's own state that the commands change.
class GridAppearance {
 public:
  virtual ~GridAppearance() = default;
  // Selects every data cell; the current cell stays.
  virtual void SelectAll() = 0;
  virtual void SetDefaultColWidth(int width) = 0;
  virtual void SetDefaultRowHeight(int height) = 0;
  virtual FontChoice Font() const = 0;
  virtual void SetFont(const FontChoice& font) = 0;
  virtual std::uint32_t Color() const = 0;  // 0xRRGGBB
  virtual void SetColor(std::uint32_t rgb) = 0;
};

// Cut, copy and paste of the selection through the clipboard (grid transfer text).
void CutCells(Workbench& wb);
void CopyCells(Workbench& wb);
void PasteCells(Workbench& wb);

// Asks how many and inserts min(n, 10000) empty rows (columns) at the current
// row (column) when n > 0. Cancel answers "1"; a text that is not a whole
// number raises the conversion error and inserts nothing.
void InsertRowsAtCurrent(Workbench& wb);
void InsertColsAtCurrent(Workbench& wb);

// Deletes exactly the rows (columns) of the selection the user sees.
void DeleteSelectedRowsOf(Workbench& wb);
void DeleteSelectedColsOf(Workbench& wb);

// Selects every data cell; the mouse corners SelRow1..SelCol2 stay.
void SelectAllCells(GridAppearance& appearance);

// Runs the selection prologue (the corners put in order), then asks and
// empties the selected block, or the whole grid when one cell is selected.
// Only No stops it; a box closed without an answer goes on.
void ClearCells(Workbench& wb);

// The data cells (rows 1 .. RowCount - 1, columns 1 .. ColCount - 1) whose
// text with blanks removed at both ends equals `text` exactly.
std::int64_t CountCellsEqualTo(const GridDocument& grid, std::string_view text);
// Writes `replacement` into each of those cells; returns how many.
std::int64_t ReplaceCellsEqualTo(GridDocument& grid, std::string_view text, std::string_view replacement);

// The find and replace dialog's answer (after it was shown): nothing unless
// OkFlag is 1; then the count or the replacement, and its message.
void FindAnswered(Workbench& wb, const FindReplaceState& state);
void ReplaceAnswered(Workbench& wb, const FindReplaceState& state);
// The messages of those two.
std::string FoundMessage(std::string_view text, std::int64_t count);
std::string ReplacedMessage(std::int64_t count);

// Default column width and row height from an input box (empty default): an
// empty answer or n <= 0 changes nothing, otherwise min(n, 1000).
void AskColumnWidth(GridAppearance& appearance, QWidget* owner);
void AskRowHeight(GridAppearance& appearance, QWidget* owner);

// The font and colour dialogs, started from the grid's own; OK applies.
void ChooseGridFont(GridAppearance& appearance, QWidget* owner);
void ChooseGridColor(GridAppearance& appearance, QWidget* owner);

// Table size: before the dialog its edits get the data rows and columns;
// after it (however it was closed) the grid takes the answer.
void FillTableSize(const Workbench& wb, TableSizeState& state);
void ApplyTableSizeAnswer(Workbench& wb, const TableSizeState& state);

}  // namespace numora
