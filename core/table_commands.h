// The document commands of a grid window ("文件" menu): new, open, save and
// save as, the text, HTML and word-processor exports, print preview, printer
// set-up and print. Each works on the TableWindow it is given, so the main
// window, the result window and the task window run the same commands on
// their own grids, corners and sizes.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/table_file.h"
#include "platform/grid_document.h"

class QWidget;

namespace numora {

class GridReadings;

inline constexpr std::string_view kNewTableQuestion = "是否去掉当前表格数据?";
inline constexpr std::string_view kNewTableCaption = "Confirm";
inline constexpr std::string_view kTableFileFilter = "Text File|*.TXT|All File|*.*";
inline constexpr std::string_view kTableFileExtension = "TXT";

// What the commands need of a grid window. The main window's grid keeps the
// defaults (new: 20 x 40 data cells; open: the data's size, at least 20 x 40).
// Another window sets its own, e.g. a report grid that keeps its size on open
// (open_sizing.fit = GrowOnly, minimum 0) or a task grid of at least one cell
// whose captions are written again after open (min 1 x 1, after_open).
struct TableWindow {
  GridDocument* grid = nullptr;
  // What the window showing the grid reports: column widths, row height and
  // font of the printout (defaults when null).
  const GridReadings* view = nullptr;
  QWidget* owner = nullptr;  // owner of the dialogs
  // The mouse corners of the window's last drag (printing puts them in order).
  std::int32_t* row1 = nullptr;
  std::int32_t* col1 = nullptr;
  std::int32_t* row2 = nullptr;
  std::int32_t* col2 = nullptr;
  // The size "New" gives the grid (ColCount and RowCount, header included).
  int new_col_count = GridDocument::kDefaultColCount;
  int new_row_count = GridDocument::kDefaultRowCount;
  OpenSizing open_sizing;
  // Runs after a file was read into the grid (the task window's captions).
  std::function<void()> after_open;
};

// New: only when kNewTableQuestion is answered Yes (closing the box is No), every cell emptied and
// the grid sized as the window's new size.
void NewTable(TableWindow& window);
// Open: the open dialog, then the file into the grid, with a progress
// dialog once it takes more than about a second. A file too large for memory
// or not a text file gets its message; a file that could not be read and an
// open cancelled leave the grid as it was.
void OpenTable(TableWindow& window);
// Save and save as: the save dialog, then the used extent to the file, with
// a progress dialog as for open; a cancelled save leaves the previous file.
void SaveTable(TableWindow& window);
// The three exports of the used extent.
void ExportTableText(TableWindow& window);
void ExportTableHtml(TableWindow& window);
void ExportTableWord(TableWindow& window);
// Printing of the dragged block, or of the used area.
void PreviewTable(TableWindow& window);
void SetUpPrinter(TableWindow& window);
void PrintTable(TableWindow& window);

}  // namespace numora
