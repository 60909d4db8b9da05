// The computation window's own document commands: its menus 文件, 编辑,
// 数据处理, 系统 and 帮助, its tool bar and its grid's pop-up menu. Each runs
// the main window's command of the same item on this window's grid, with
// this window's selection corners, decimals, status bar and dialog owner.
// The differences from the main window's:
//   - 打开 sizes the grid to the data (at least one cell) and writes the
//     task's template again; inserting or deleting rows or columns and the
//     rows-and-columns dialog write it again too;
//   - 随机数 with fewer than four rows and columns selected together fills
//     the whole data area;
//   - 数据顺排序 writes the values in descending order and 数据逆排序 in
//     ascending order (DescendingOrder / AscendingOrder; equal values in the
//     order they stand);
//   - 退出 closes this window only (bound with the window).
#pragma once

#include <functional>

#include "computewin/task_bench.h"
#include "core/table_commands.h"

namespace numora {

class TaskBench;
class Workbench;

// The window's grid as a table-file window: its corners, at least one data
// cell after open, the task's template written after open.
TableWindow TaskTable(TaskBench& tb);

// Runs a main-window command on the window's grid (TaskBench::GridWorkbench):
// its corners taken from the window's and written back after the command
// (also when it ends with an error), the window as owner of its dialogs and
// the shared dialogs reachable.
void RunOnTaskGrid(TaskBench& tb, const std::function<void(Workbench&)>& command);

// The window's document items and their commands.
TaskCommandTable TaskGridCommands();

}  // namespace numora
