// The computation window's command context: its grid, the task handed over
// last (Tag), its own decimals and selection corners, the visibility of its
// menus, and the frame every analysis command of the window runs in.
//
// A window command is a plain function `void XxxClick(TaskBench& tb)`, bound
// to the window's menu item by object name through its module's table of
// TaskCommandBinding, which the program binds in the task window's list in
// app/program_bindings.cpp (the window's items share names with the main
// window's launchers, so the two have separate bindings). The analysis
// commands work on the whole grid:
//
//   void FZQJ1Click(TaskBench& tb) {
//     const int n = tb.DataRows();                       // frame step 1
//     if (n < 1 || tb.DataCols() != n + 1) { ...message...; return; }  // step 2
//     arrays a = tb.ReadMatrix();                        // step 3: [i][j] = cell (j, i)
//     tb.BeginComputing("FZQJ1");                        // step 4: caption, state, t1
//     GaussJordanSolve(n, a, x);                         // step 5
//     tb.EndComputing();                                 // step 6
//     ResultReport& r = tb.NewResultReport(n + 3, 3, "..."); // step 8, values with
//     r.SetValue(2, 3, x[1]);                            //   FormatResult(-DecimalPlaces)
//     tb.ShowResultReport();
//   }
//
// Reports go to the program's result window and notepad, the same ones the
// main window's commands fill. Testable headless: build a GridDocument, a
// FixedGridReadings, the main Workbench and a TaskBench over them, install a
// scripted UiService.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "computewin/task_menus.h"
#include "core/workbench.h"

class QWidget;

namespace numora {

class GridDocument;
class TaskBench;

using TaskCommandHandler = std::function<void(TaskBench&)>;

// A window menu item's name and the command it runs.
struct TaskCommandBinding {
  std::string_view item_name;
  TaskCommandHandler handler;
};
using TaskCommandTable = std::vector<TaskCommandBinding>;

// Binds a window command to its item name (a later binding replaces an earlier one).
void BindTaskCommand(std::string_view item_name, TaskCommandHandler handler);
// Binds every entry of the table, in order.
void BindTaskCommands(const TaskCommandTable& table);
const TaskCommandHandler* FindTaskCommand(std::string_view item_name);

// The message of the commands that find no data in the window.
inline constexpr std::string_view kNoDataMessage = "你还没有选择数据！";

class TaskBench {
 public:
  // The window's grid document and readings, and the main window's context;
  // all must outlive the TaskBench. The main window's launchers find the
  // window through it (one per main context).
  TaskBench(GridDocument& document, GridReadings& readings, Workbench& main);
  ~TaskBench();
  TaskBench(const TaskBench&) = delete;
  TaskBench& operator=(const TaskBench&) = delete;

  // The TaskBench of the main context; nullptr when the window was not created.
  static TaskBench* Of(const Workbench& main);

  GridDocument& Document() { return document_; }
  const GridDocument& Document() const { return document_; }
  GridReadings& Readings() { return readings_; }
  Workbench& Main() { return main_; }
  TaskMenus& Menus() { return menus_; }
  const TaskMenus& Menus() const { return menus_; }
  // The window's grid as a command context of the main window's kind (its
  // document and readings, the window's decimals and status bar), so the
  // window runs the main window's grid commands on its own grid.
  Workbench& GridWorkbench() { return frame_; }

  // The code of the task handed over last; written by the hand-off only.
  std::int32_t Tag = 0;
  // The window's own selection corners (grid coordinates).
  std::int32_t TaskSelRow1 = 0;
  std::int32_t TaskSelCol1 = 0;
  std::int32_t TaskSelRow2 = 0;
  std::int32_t TaskSelCol2 = 0;

  // Decimals of the window's reports (0..15). Taken from the main window at
  // creation and at every show; the settings dialog writes it too.
  std::int32_t DecimalPlaces() const { return frame_.DecimalPlaces; }
  void SetDecimalPlaces(std::int32_t places) { frame_.DecimalPlaces = places; }

  // --- life cycle -----------------------------------------------------------
  void FormCreate();
  // DecimalPlaces from the main window, the task's menus, its template.
  void FormShow();
  void ShowTaskMenus(int code);
  // The template of the task in Tag (also after grid commands that change
  // the grid's size or content).
  void ApplyTaskTemplate();

  // --- hand-off ----------------------------------------------------------
  // Tag := code, then the main grid's ordered block copied by the task's
  // layout. A code the window does not know copies nothing.
  void HandOff(const Block& main_block, int code);
  // FormShow, then the window shown modally; returns its modal result.
  int ShowModal();
  // The window shown by ShowModal (null in tests without widgets).
  void SetWindow(QWidget* window) { window_ = window; }
  QWidget* Window() const { return window_; }

  // --- window selection prologue -------------------------------------------
  // The grid's selection into TaskSelRow1..TaskSelCol2, each pair in order.
  Block SelectTaskBlock();
  // Mouse handlers of the window's grid.
  void VqGrid1MouseDown(GridCell start);
  void VqGrid1MouseUp(GridCell end);

  // --- the common handler frame ----------------------------------------------
  // Step 1: R data rows and C data columns (row 0 and column 0 are captions).
  int DataRows() const;
  int DataCols() const;
  // Rows 1..R, columns 1..C.
  Block DataArea() const;
  // Step 3: cell (j, i) of the data area into [i][j] (1-based, `spare`
  // elements larger in each dimension); empty is 0, a text that is not a
  // number raises the conversion error.
  arrays ReadMatrix(int spare = 2) const { return frame_.ReadMatrix(DataArea(), spare); }
  arrayss ReadMatrixExt(int spare = 2) const { return frame_.ReadMatrixExt(DataArea(), spare); }
  // Column j of the data area into [1..R].
  arrayd ReadColumn(int j, int spare = 2) const { return frame_.ReadColumn(DataArea(), j, spare); }
  arraydd ReadColumnExt(int j, int spare = 2) const { return frame_.ReadColumnExt(DataArea(), j, spare); }
  long double Value(int col, int row) const { return frame_.Value(col, row); }
  // The cell for work in 64-bit (32-bit) reals (Workbench::ValueDouble).
  double ValueDouble(int col, int row) const { return frame_.ValueDouble(col, row); }
  float ValueSingle(int col, int row) const { return frame_.ValueSingle(col, row); }

  // Step 4: panel 1 := the caption of the window's item, panel 3 := working, t1.
  void BeginComputing(std::string_view item_name);
  // Step 6: panel 3 := done, panel 5 := elapsed seconds; returns them.
  double EndComputing() { return frame_.EndComputing(); }
  StatusPanels& Status() { return frame_.Status(); }

  // Step 8: FormatResult(-DecimalPlaces, value) with the window's decimals.
  std::string Format(long double value) const { return frame_.Format(value); }
  ResultReport& NewResultReport(int row_count, int col_count, std::string_view title) {
    return frame_.NewResultReport(row_count, col_count, title);
  }
  ResultReport& CurrentResultReport() { return frame_.CurrentResultReport(); }
  // Shown in the program's result window (through the main context).
  void ShowResultReport();
  TextReport& NewTextReport() { return frame_.NewTextReport(); }
  TextReport& CurrentTextReport() { return frame_.CurrentTextReport(); }
  void ShowTextReport();

  // Runs the window command bound to the item inside the command wrapper; an
  // item without a command does nothing. False when an error ended it.
  bool Run(std::string_view item_name);

 private:
  GridDocument& document_;
  GridReadings& readings_;
  Workbench& main_;
  // The window's grid seen as a command context: reading, status, formatting
  // and reports with the window's own decimals.
  Workbench frame_;
  TaskMenus menus_;
  QWidget* window_ = nullptr;
};

}  // namespace numora
