// The grid editing commands of the "编辑" menu, the grid's pop-up menu and
// the grid settings of the "系统" menu, as logic over a grid document and its
// readings. The main window binds them; the result window runs them with its
// own prompts (core/grid_edit_prompts.h). What the commands change on the
// widget itself (selection, sizes, font, colour) goes through a
// GridAppearance, so every command runs headless against a scripted UiService.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/grid_clipboard.h"
#include "core/grid_edit_prompts.h"
#include "platform/ui_service.h"

class QWidget;

namespace numora {

class GridDocument;
class GridReadings;
class Workbench;
struct Block;
struct FindReplaceState;
struct TableSizeState;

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

// Cut, copy and paste of the selection: core/grid_clipboard.h.

// Asks how many with the window's prompt (default "1") and inserts
// min(n, kMaxInsertCount) empty rows (columns) at the current row (column)
// when n > 0. Cancel answers "1"; a text that is not a whole number raises
// the conversion error and inserts nothing.
void InsertRowsAtCurrent(GridDocument& grid, const GridReadings& readings, const GridEditPrompts& prompts,
                         QWidget* owner);
void InsertColsAtCurrent(GridDocument& grid, const GridReadings& readings, const GridEditPrompts& prompts,
                         QWidget* owner);

// Deletes exactly the rows (columns) of the selection the user sees, top to
// bottom, however it was made (drag in any direction, keyboard, select all).
// At least one data row (column) always stays: deleting them all leaves one
// empty one.
void DeleteSelectedRows(GridDocument& grid, const GridReadings& readings);
void DeleteSelectedCols(GridDocument& grid, const GridReadings& readings);

// Selects every data cell; the mouse corners SelRow1..SelCol2 stay.
void SelectAllCells(GridAppearance& appearance);

// Asks and empties the block (its corners in order), or the whole grid when
// the block is one cell. Only Yes empties anything; a box closed without an
// answer counts as No.
void ClearBlockAsked(GridDocument& grid, const Block& block, QWidget* owner);
// The main grid's "清空": the selection prologue, then ClearBlockAsked.
void ClearCells(Workbench& wb);

// The data cells (rows 1 .. RowCount - 1, columns 1 .. ColCount - 1) whose
// text with blanks removed at both ends equals `text` exactly. The cost is
// that of the cells in use, not of the whole grid.
std::int64_t CountCellsEqualTo(const GridDocument& grid, std::string_view text);
// Writes `replacement` into each of those cells; returns how many.
std::int64_t ReplaceCellsEqualTo(GridDocument& grid, std::string_view text, std::string_view replacement);
// The most cells one "替换" writes (an empty find text fills every empty
// cell of the grid, up to 5 x 10^12 of them); beyond it the grid stays as it
// is and the message says so.
inline constexpr std::int64_t kMaxReplacedCells = 20'000'000;
std::string TooManyReplacementsMessage(std::int64_t count);

// The find and replace dialog's answer (after it was shown): nothing unless
// OkFlag is 1; then the count or the replacement, and its message.
void FindAnswered(const GridDocument& grid, const FindReplaceState& state);
void ReplaceAnswered(GridDocument& grid, const FindReplaceState& state);
// The messages of those two.
std::string FoundMessage(std::string_view text, std::int64_t count);
std::string ReplacedMessage(std::int64_t count);

// A column width or row height from the input box with the caption and
// prompt and an empty default. An empty or cancelled answer, or n <= 0, gives
// nullopt; otherwise min(n, kMaxCellExtent). A text that is not a whole
// number raises the conversion error.
std::optional<int> AskCellExtent(std::string_view caption, std::string_view prompt, QWidget* owner);
// The grid's default column width and row height asked so, with the window's
// prompts; nullopt changes nothing.
void AskColumnWidth(GridAppearance& appearance, const GridEditPrompts& prompts, QWidget* owner);
void AskRowHeight(GridAppearance& appearance, const GridEditPrompts& prompts, QWidget* owner);

// The font and colour dialogs, started from the grid's own; OK applies.
void ChooseGridFont(GridAppearance& appearance, QWidget* owner);
void ChooseGridColor(GridAppearance& appearance, QWidget* owner);

// Table size: before the dialog its edits get the data rows and columns;
// after it (however it was closed) the grid takes the answer.
void FillTableSize(const GridDocument& grid, TableSizeState& state);
void ApplyTableSizeAnswer(GridDocument& grid, const TableSizeState& state);

}  // namespace numora
