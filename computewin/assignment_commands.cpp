#include "computewin/assignment_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "computewin/assignment_report.h"
#include "computewin/lp_formulation.h"
#include "computewin/numeric/hungarian_assignment.h"
#include "computewin/task_bench.h"
#include "core/workbench.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kNotSquareMessage = "行数与列数不相等，请重选数据！";

// The Hungarian method never pairs elements at or above kHungarianBig. A
// matrix whose every element lies far up there (no element below 1e90) is
// scaled first by a power of two, exact, that brings its smallest element
// near 1: the pairing is the same, and only elements that big next to the
// smallest one stay out of reach. Returns the factor applied.
long double ScaleHugeCosts(int n, arrayss& w) {
  long double smallest = std::numeric_limits<long double>::infinity();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) smallest = std::min(smallest, std::fabs(w[i][j]));
  if (!(smallest >= 1e90L) || std::isinf(smallest)) return 1;
  const long double factor = std::ldexp(1.0L, -std::ilogb(smallest));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) w[i][j] *= factor;
  return factor;
}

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
  const long double factor = ScaleHugeCosts(rows, w);
  HungarianAssign(flag, n, dir, w, s);
  if (factor != 1) s[0] /= factor;  // the total of the elements as entered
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
