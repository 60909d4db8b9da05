// The thirty main-window commands that hand their block to the computation
// window: each copies the selected block by its task's layout, leaves its
// task code in the window's Tag and shows the window modally. Nothing comes
// back: the modal result is ignored.
#include "computewin/handoff_commands.h"

#include "computewin/task_bench.h"
#include "computewin/task_codes.h"
#include "core/command_registry.h"
#include "core/workbench.h"

namespace numora {

namespace {

void HandOffToTaskWindow(Workbench& wb, int code) {
  const Block block = wb.SelectBlock();
  TaskBench* task = TaskBench::Of(wb);
  if (!task) return;
  task->HandOff(block, code);
  task->ShowModal();
}

}  // namespace

CommandTable HandOffCommands() {
  CommandTable table;
  for (const TaskLauncher& l : TaskLaunchers()) {
    const int code = l.code;
    table.push_back({l.item, [code](Workbench& wb) { HandOffToTaskWindow(wb, code); }});
  }
  return table;
}

}  // namespace numora
