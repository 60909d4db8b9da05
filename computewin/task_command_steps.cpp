/*
 * Builds numbered captions and sets or checks the extent of whole-grid commands.
 */
#include "computewin/task_command_steps.h"

#include "computewin/task_bench.h"
#include "platform/ui_service.h"

namespace numora {

std::string Numbered(std::string_view prefix, long long k) {
  std::string s(prefix);
  s += std::to_string(k);
  return s;
}

void CornersOverDataArea(TaskBench& tb) {
  tb.SelectTaskBlock();
  tb.TaskSelRow1 = 1;
  tb.TaskSelCol1 = 1;
  tb.TaskSelRow2 = tb.DataRows();
  tb.TaskSelCol2 = tb.DataCols();
}

bool HasTable(int rows, int cols) {
  if (rows < 1 || cols < 1) return false;
  // Both counts are at least 1 here, so only 1 x 1 is refused; 1 x 2 sums to 3 and passes.
  if (rows + cols < 3) {
    Ui().ShowMessage(kNoSelectionMessage);
    return false;
  }
  return true;
}

}  // namespace numora
