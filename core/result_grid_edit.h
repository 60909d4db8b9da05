// The result window's grid commands that need no widget: filling the grid
// from a report, "新建", inserting and deleting rows and columns, and the
// column-width and row-height questions. Each works on the GridDocument and
// GridReadings it is given and asks through Ui().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/report.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"

class QWidget;

namespace numora {

// The result grid after "新建": 100 data rows, 15 data columns.
inline constexpr int kNewResultRowCount = 101;
inline constexpr int kNewResultColCount = 16;
// The most rows or columns one insertion adds, and the largest width or height.
inline constexpr int kMaxInsertCount = 10000;
inline constexpr int kMaxCellExtent = 1000;

inline constexpr std::string_view kIntegerPrompt = "输入整数";
inline constexpr std::string_view kInsertRowsCaption = "插入行";
inline constexpr std::string_view kInsertColsCaption = "插入列";
inline constexpr std::string_view kColWidthCaption = "列宽对话框";
inline constexpr std::string_view kRowHeightCaption = "行高对话框";

// Empties the grid, sizes it as the report (row and column 0 included) and
// writes every cell of the report, with one change notification.
void FillResultGrid(GridDocument& grid, const ResultReport& report);

// A Yes/No question that goes on only on Yes: closing the box is No.
bool AnsweredYes(std::string_view text, std::string_view caption, QWidget* owner);

// "新建": unless the answer is No (or the box is closed), every cell emptied and
// the grid sized kNewResultRowCount x kNewResultColCount. True when done.
bool NewResultGrid(GridDocument& grid, QWidget* owner);

// Insert rows (columns): the input box with the caption, prompt "输入整数" and
// default "1" (cancel answers "1"); the answer as a whole number (the
// conversion error when it is not one, the grid unchanged); when n > 0,
// min(n, kMaxInsertCount) empty rows (columns) at the current row (column).
void InsertRowsAsked(GridDocument& grid, const GridReadings& readings, QWidget* owner);
void InsertColsAsked(GridDocument& grid, const GridReadings& readings, QWidget* owner);

// Deletes exactly the rows (columns) of the selection the user sees, top to
// bottom, however it was made (drag in any direction, keyboard, select all).
// At least one data row (column) always stays: deleting them all leaves one
// empty one.
void DeleteSelectedRows(GridDocument& grid, const GridReadings& readings);
void DeleteSelectedCols(GridDocument& grid, const GridReadings& readings);

// The selection's own clipboard operations (grid transfer text): copy puts
// the selected block on the clipboard, cut does the same and empties it, paste
// writes the clipboard with its first cell at the selection's top-left cell.
// Pasted text from other programs ends its rows with CR LF, CR or LF. A block
// reaching past the grid grows it, as opening a table file does; a block
// that even the largest grid cannot hold is not pasted, and
// PasteTooLargeMessage says so.
void CopySelection(const GridDocument& grid, const GridReadings& readings);
void CutSelection(GridDocument& grid, const GridReadings& readings);
void PasteAtSelection(GridDocument& grid, const GridReadings& readings);
std::string PasteTooLargeMessage(std::int64_t rows, std::int64_t cols);

// Column width and row height: the input box with the caption, prompt
// "输入整数" and an empty default. An empty or cancelled answer, or n <= 0,
// gives nullopt; otherwise min(n, kMaxCellExtent). A text that is not a whole
// number raises the conversion error.
std::optional<int> AskCellExtent(std::string_view caption, QWidget* owner);

}  // namespace numora
