#include "computewin/assignment_commands.h"

#include <cmath>

#include "computewin/assignment_report.h"
#include "computewin/lp_formulation.h"
#include "computewin/numeric/hungarian_assignment.h"
#include "computewin/task_bench.h"
#include "core/workbench.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kNotSquareMessage = "行数与列数不相等，请重选数据！";

}  // namespace

void YCFX7Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (rows + cols < 3) {
    Ui().ShowMessage(kNoSelectionMessage);
    return;
  }
  if (rows != cols) {
    Ui().ShowMessage(kNotSquareMessage);
    return;
  }
  const int no_library = LpLibraryPresent() ? 0 : 1;
  int dir = AskDirection(tb, kMaximumQuestion);

  tb.BeginComputing("YCFX7");
  int n = rows, flag = 0;
  arrayss w(n + 5, n + 5);
  arraydd s(n + 5, 0.0L);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) w[i - 1][j - 1] = tb.Value(j, i);
  HungarianAssign(flag, n, dir, w, s);
  tb.EndComputing();

  bool paired = false;
  for (int k = 0; k <= cols; ++k) paired = paired || s[k] != 0;
  if (flag == 0 && paired) {
    ResultReport& r = NewAssignmentReport(tb, rows, dir, s[0]);
    for (int i = 1; i <= rows; ++i) {
      const long double task = std::trunc(s[i]);
      for (int j = 1; j <= rows; ++j) r.Set(j + 2, rows + 5 + i, task == j ? "1" : "0");
    }
    tb.ShowResultReport();
    return;
  }
  if (no_library == 0 && rows < kAssignmentLpLimitWithLibrary) {
    SolveAssignmentByLP(tb, dir, 0);
  } else if (no_library == 1 && rows < kAssignmentLpLimit) {
    SolveAssignmentByLP(tb, dir, 1);
  } else {
    Ui().ShowMessage(kAssignmentTooLargeMessage);
  }
}

TaskCommandTable AssignmentCommands() {
  return {
      {"YCFX7", YCFX7Click},
  };
}

}  // namespace numora
