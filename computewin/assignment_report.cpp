/*
 * Poses the square grid as a linear programme of n x n variables and 2n equalities, then reports
 * its optimum. The total comes from X[0] and the allocation from X[1] onwards. The report is
 * started only after the solve succeeds, so a failure shows just its message.
 */
#include "computewin/assignment_report.h"

#include "computewin/lp_formulation.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "core/workbench.h"
#include "platform/grid_document.h"

namespace numora {

ResultReport& NewAssignmentReport(TaskBench& tb, int n, int dir, long double total) {
  ResultReport& r = tb.NewResultReport(2 * n + 8, n + 6, "匈牙利法");
  const GridDocument& grid = tb.Document();
  r.Set(1, 2, "效能矩阵");
  // Task headings count from R0 while persons count from NO.1, so task 1 stands in column 3 as R0.
  for (int j = 1; j <= n; ++j) r.Set(j + 2, 2, Numbered("R", j - 1));
  for (int i = 1; i <= n; ++i) {
    r.Set(1, i + 2, Numbered("NO.", i));
    for (int j = 1; j <= n; ++j) r.Set(j + 2, i + 2, grid.Cell(j, i));
  }
  r.Set(1, n + 4, "计算结果: ");
  r.Set(2, n + 4, dir < 0 ? "最小值" : "最大值");
  r.SetValue(3, n + 4, total);
  r.Set(1, n + 5, "分配矩阵: ");
  return r;
}

// Variable x(i, j), person i on task j, is number (i - 1) x n + j; every
// person takes one task and every task one person.
void SolveAssignmentByLP(TaskBench& tb, int dir, int no_library) {
  const int n = tb.DataRows();
  if (n != tb.DataCols() || n < 1) return;
  LinearProgramme lp(dir, 2 * n, n * n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      // With n = 3, person 2 on task 1 is variable 4, with a 1 in row 2 (the person) and row 4
      // (the task).
      const int x = (i - 1) * n + j;
      lp.A[0][x] = tb.ValueDouble(j, i);
      lp.A[i][x] = 1;
      lp.A[n + j][x] = 1;
    }
  }
  for (int k = 1; k <= 2 * n; ++k) {
    // Starts at row 1 because the same column of row 0 is the objective's constant.
    lp.A[k][lp.n + 1] = 1;
    lp.SetKind(k, 0);
  }
  tb.BeginComputing("YCFX7");
  lp.Solve(no_library == 0);
  tb.EndComputing();
  if (ShowLpFailure(lp.code)) return;
  ResultReport& r = NewAssignmentReport(tb, n, dir, lp.X[0]);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) r.SetValue(j + 2, n + 5 + i, lp.X[(i - 1) * n + j]);
  tb.ShowResultReport();
}

}  // namespace numora
