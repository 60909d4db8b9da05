#include "computewin/task_grid_commands.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/data_processing_commands.h"
#include "analysis/series_fill_commands.h"
#include "computewin/numeric/selection_sorts.h"
#include "computewin/task_bench.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/grid_document.h"

namespace numora {

namespace {

// The dialogs the grid commands share with the main window (find and
// replace, rows and columns, data parameters, constant arithmetic).
constexpr std::array<std::string_view, 4> kSharedDialogs{"FrmCZTHuan", "FrmHL", "FrmSZCL", "FrmSZDH"};

// Attaches a workbench over the window's grid for one command: the window's
// corners in, the window as the dialogs' owner; the corners go back out when
// the command ends, however it ends.
class TaskGridScope {
 public:
  TaskGridScope(TaskBench& tb, Workbench& wb) : tb_(tb), wb_(wb) {
    wb.SelRow1 = tb.TaskSelRow1;
    wb.SelCol1 = tb.TaskSelCol1;
    wb.SelRow2 = tb.TaskSelRow2;
    wb.SelCol2 = tb.TaskSelCol2;
    wb.DecimalPlaces = tb.DecimalPlaces();
    wb.RegisterWindow("Form1", tb.Window());
    for (std::string_view name : kSharedDialogs) wb.RegisterWindow(name, tb.Main().Window(name));
  }
  ~TaskGridScope() {
    tb_.TaskSelRow1 = wb_.SelRow1;
    tb_.TaskSelCol1 = wb_.SelCol1;
    tb_.TaskSelRow2 = wb_.SelRow2;
    tb_.TaskSelCol2 = wb_.SelCol2;
  }
  TaskGridScope(const TaskGridScope&) = delete;
  TaskGridScope& operator=(const TaskGridScope&) = delete;

 private:
  TaskBench& tb_;
  Workbench& wb_;
};

// The window grid's readings, except that a selection of fewer than four
// rows and columns together reads as the whole data area.
class SmallSelectionAsDataArea final : public GridReadings {
 public:
  SmallSelectionAsDataArea(const GridReadings& readings, const GridDocument& grid)
      : readings_(readings), grid_(grid) {}
  GridCell StartCell() const override { return readings_.StartCell(); }
  GridCell EndCell() const override { return readings_.EndCell(); }
  GridCell CurrentCell() const override { return readings_.CurrentCell(); }
  GridRect SelectionRect() const override {
    const GridRect rect = readings_.SelectionRect();
    if (rect.Rows() + rect.Cols() >= 4) return rect;
    return {1, 1, grid_.ColCount(), grid_.RowCount()};
  }

 private:
  const GridReadings& readings_;
  const GridDocument& grid_;
};

using TableCommand = void (*)(TableWindow&);
using WorkbenchCommand = void (*)(Workbench&);

TaskCommandHandler OnTable(TableCommand command) {
  return [command](TaskBench& tb) {
    TableWindow window = TaskTable(tb);
    command(window);
  };
}

TaskCommandHandler OnGrid(WorkbenchCommand command) {
  return [command](TaskBench& tb) { RunOnTaskGrid(tb, command); };
}

// The main window's command bound to `item`, on this window's grid; the
// template written again after it when `retemplate`.
TaskCommandHandler AsMainOnGrid(std::string item, bool retemplate = false) {
  return [item = std::move(item), retemplate](TaskBench& tb) {
    const CommandHandler* command = FindCommand(item);
    if (!command) return;
    RunOnTaskGrid(tb, *command);
    if (retemplate) tb.ApplyTaskTemplate();
  };
}

// The main window's command bound to `item`, as it is: it shows a window
// and does not touch a grid.
TaskCommandHandler AsMain(std::string item) {
  return [item = std::move(item)](TaskBench& tb) {
    if (const CommandHandler* command = FindCommand(item)) (*command)(tb.Main());
  };
}

void RandomNumbers(TaskBench& tb) {
  SmallSelectionAsDataArea readings(tb.Readings(), tb.Document());
  Workbench wb(tb.Document(), readings);
  {
    TaskGridScope scope(tb, wb);
    SZCLI9Click(wb);
  }
  tb.SelectTaskBlock();  // the prologue's corners are the selection itself
}

TaskCommandHandler SortValues(std::vector<std::int32_t> (*order)(std::int32_t, const arrayd&)) {
  return
      [order](TaskBench& tb) { RunOnTaskGrid(tb, [order](Workbench& wb) { SortBlockNumbers(wb, order); }); };
}

}  // namespace

TaskCommandTable TaskGridCommands() {
  return {
      // 文件
      {"file1", OnTable(NewTable)},
      {"file2", OnTable(OpenTable)},
      {"file3", OnTable(SaveTable)},
      {"file4", OnTable(SaveTable)},
      {"file6", OnTable(ExportTableText)},
      {"file7", OnTable(ExportTableHtml)},
      {"file8", OnTable(ExportTableWord)},
      {"file10", OnTable(PreviewTable)},
      {"file11", OnTable(SetUpPrinter)},
      {"file12", OnTable(PrintTable)},
      // 编辑 and the pop-up menu's own items
      {"view1", AsMainOnGrid("view1")},
      {"view2", AsMainOnGrid("view2")},
      {"view3", AsMainOnGrid("view3")},
      {"view5", AsMainOnGrid("view5", true)},
      {"view6", AsMainOnGrid("view6", true)},
      {"view7", AsMainOnGrid("view7", true)},
      {"view8", AsMainOnGrid("view8", true)},
      {"view10", AsMainOnGrid("view10")},
      {"view11", AsMainOnGrid("view11")},
      {"view12", AsMainOnGrid("view12")},
      {"view13", AsMainOnGrid("view13")},
      {"pup10", AsMainOnGrid("pup10")},
      {"pup11", AsMainOnGrid("pup11")},
      {"pup12", AsMainOnGrid("pup12")},
      // 数据处理
      {"SZCLI1", OnGrid(SZCLI1Click)},
      {"SZCLI2", OnGrid(SZCLI2Click)},
      {"SZCLI3", OnGrid(SZCLI3Click)},
      {"SZCLI4", OnGrid(SZCLI4Click)},
      {"SZCLI6", OnGrid(SZCLI6Click)},
      {"SZCLI7", OnGrid(SZCLI7Click)},
      {"SZCLI8", OnGrid(SZCLI8Click)},
      {"SZCLI9", RandomNumbers},
      {"SZCLI10", OnGrid(SZCLI10Click)},
      {"SZCLI12", OnGrid(SZCLI12Click)},
      {"SZCLI13", SortValues(DescendingOrder)},
      {"SZCLI14", SortValues(AscendingOrder)},
      {"SZCLI15", OnGrid(SZCLI15Click)},
      {"SZCLI17", OnGrid(SZCLI17Click)},
      {"SZCLI18", OnGrid(SZCLI18Click)},
      // 系统
      {"SXGJ1", AsMain("SXGJ1")},
      {"SXGJ2", AsMain("SXGJ2")},
      {"SXGJ3", AsMain("SXGJ3")},
      {"SXGJ4", AsMainOnGrid("SXGJ4", true)},
      {"SXGJ5", AsMainOnGrid("SXGJ5")},
      {"SXGJ6", AsMainOnGrid("SXGJ6")},
      // 帮助 (the statement window is 说明 here)
      {"HELP1", AsMain("HELP1")},
      {"HELP2", AsMain("HELP2")},
      {"HELP3", AsMain("HELP3")},
      {"HELP4", AsMain("HELP4")},
      {"HELP6", AsMain("HELP6")},
  };
}

TableWindow TaskTable(TaskBench& tb) {
  TableWindow window;
  window.grid = &tb.Document();
  window.view = &tb.Readings();
  window.owner = tb.Window();
  window.row1 = &tb.TaskSelRow1;
  window.col1 = &tb.TaskSelCol1;
  window.row2 = &tb.TaskSelRow2;
  window.col2 = &tb.TaskSelCol2;
  window.open_sizing.min_cols = 1;
  window.open_sizing.min_rows = 1;
  window.after_open = [&tb] { tb.ApplyTaskTemplate(); };
  return window;
}

void RunOnTaskGrid(TaskBench& tb, const std::function<void(Workbench&)>& command) {
  Workbench& wb = tb.GridWorkbench();
  TaskGridScope scope(tb, wb);
  command(wb);
}

}  // namespace numora
