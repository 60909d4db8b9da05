#include "computewin/lp_commands.h"

#include <algorithm>
#include <string>

#include "computewin/lp_formulation.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "core/workbench.h"
#include "platform/field_text.h"
#include "platform/grid_document.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

double CellNumber(const TaskBench& tb, int col, int row) { return tb.ValueDouble(col, row); }

// Adds -(smallest payoff) to every payoff when one is negative; returns what was added.
long double PayoffLift(arrays& payoff, int rows, int cols) {
  double lowest = 0;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) lowest = std::min(lowest, payoff[i][j]);
  if (lowest >= 0) return 0;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) payoff[i][j] -= lowest;
  return -static_cast<long double>(lowest);
}

}  // namespace

// The objective in row 1, constraint k in row k + 1: coefficients of X1 ..
// XN in columns 1 .. C - 2, the kind in column C - 1 and the right-hand side
// (the objective's constant) in column C.
void YCFX1Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  const int n = cols - 2, m = rows - 1;
  if (rows < 1 || n < 1) {
    Ui().ShowMessage(kNoSelectionMessage);
    return;
  }
  const bool with_library = LpLibraryPresent();
  const int dir = AskDirection(tb, kMaximumQuestion);
  if (!with_library) {
    if (m > kSimplexMaxConstraints) {
      Ui().ShowMessage(kTooManyConstraintsMessage);
      return;
    }
    if (n > kSimplexMaxVariables) {
      Ui().ShowMessage(kTooManyVariablesMessage);
      return;
    }
  }
  LinearProgramme lp(dir, m, n);
  for (int k = 0; k <= m; ++k) {
    for (int j = 1; j <= n; ++j) lp.A[k][j] = CellNumber(tb, j, k + 1);
    lp.A[k][n + 1] = CellNumber(tb, cols, k + 1);
    if (k > 0) lp.SetKind(k, ConstraintKind(tb.Document().Cell(cols - 1, k + 1)));
  }
  tb.BeginComputing("YCFX1");
  lp.Solve(with_library);
  tb.EndComputing();
  if (ShowLpFailure(lp.code)) return;

  ResultReport& r = tb.NewResultReport(7, n + 4, "线性规划");
  r.Set(1, 2, "约束变量");
  r.Set(1, 3, "变量值");
  for (int j = 1; j <= n; ++j) {
    r.Set(j + 1, 2, Numbered("X", j));
    r.SetValue(j + 1, 3, lp.X[j]);
  }
  r.Set(n + 2, 2, "函数项");
  r.SetValue(n + 2, 3, lp.X[0]);
  r.Set(1, 5, dir >= 0 ? "最大值=" : "最小值=");
  r.SetValue(2, 5, lp.X[0]);
  tb.ShowResultReport();
}

// The payoff P(i, j) = cell (j, i) of the first player's strategy i against
// the second's strategy j. The first player's mixed strategy y maximises the
// value v it secures, the second's z minimises the loss w it concedes; both
// are solved by the simplex method, v and w as the last variable.
void YCFX4Click(TaskBench& tb) {
  CornersOverDataArea(tb);
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (rows < 1 || cols < 1) return;
  if (rows > kGameMaxStrategies || cols > kGameMaxStrategies) {
    Ui().ShowMessage(kTooManyStrategiesMessage);
    return;
  }
  arrays payoff = tb.ReadMatrix();
  // Both programmes keep v and w non-negative, so a game whose value is
  // negative would come out infeasible for the first player and with a loss
  // of 0 for the second. Payoffs that go below 0 are lifted to start at 0,
  // which moves the value by the same amount and leaves the strategies.
  const long double lift = PayoffLift(payoff, rows, cols);
  tb.BeginComputing("YCFX4");

  // Columns j: sum over i of P(i, j) y(i) - v >= 0; then sum of y(i) = 1.
  LinearProgramme first(1, cols + 1, rows + 1);
  first.A[0][rows + 1] = 1;
  for (int j = 1; j <= cols; ++j) {
    for (int i = 1; i <= rows; ++i) first.A[j][i] = payoff[i][j];
    first.A[j][rows + 1] = -1;
    first.SetKind(j, 1);
  }
  for (int i = 1; i <= rows; ++i) first.A[cols + 1][i] = 1;
  first.A[cols + 1][rows + 2] = 1;
  first.SetKind(cols + 1, 0);
  first.Solve(false);
  if (first.code == 0) first.X[0] = static_cast<float>(first.X[0] - lift);

  // The report is started whatever the first programme gave, so a failed
  // first half leaves its rows empty rather than an older report's cells.
  ResultReport& r = tb.NewResultReport(rows + cols + 8, 4, "竞争策略");
  if (!ShowLpFailure(first.code)) {
    r.Set(1, 2, "偿方最大收益=");
    r.SetValue(2, 2, first.X[0]);
    r.Set(1, 3, "偿方最佳策略：");
    r.Set(2, 3, "概率");
    for (int i = 1; i <= rows; ++i) {
      r.Set(1, i + 3, Numbered("X", i));
      r.SetValue(2, i + 3, first.X[i]);
    }
  }

  // Rows i: sum over j of P(i, j) z(j) - w <= 0; then sum of z(j) = 1.
  LinearProgramme second(-1, rows + 1, cols + 1);
  second.A[0][cols + 1] = 1;
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) second.A[i][j] = payoff[i][j];
    second.A[i][cols + 1] = -1;
    second.SetKind(i, -1);
  }
  for (int j = 1; j <= cols; ++j) second.A[rows + 1][j] = 1;
  second.A[rows + 1][cols + 2] = 1;
  second.SetKind(rows + 1, 0);
  second.Solve(false);
  if (second.code == 0) second.X[0] = static_cast<float>(second.X[0] - lift);
  tb.EndComputing();
  if (ShowLpFailure(second.code)) return;

  r.Set(1, rows + 5, "付方最小损失=");
  r.SetGeneral(2, rows + 5, second.X[0]);
  r.Set(1, rows + 6, "付方最佳策略：");
  r.Set(2, rows + 6, "概率");
  for (int j = 1; j <= cols; ++j) {
    r.Set(1, rows + 6 + j, Numbered("Y", j));
    r.SetValue(2, rows + 6 + j, second.X[j]);
  }
  tb.ShowResultReport();
}

// P = R - 2 origins in rows 1 .. P and Q = C - 2 destinations in columns
// 1 .. Q hold the unit costs; column C - 1 the supply kinds and column C the
// supplies; row R - 1 the demand kinds and row R the demands. x(i, j) is
// variable (i - 1) x Q + j.
void YCFX8Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  const int p = rows - 2, q = cols - 2;
  if (rows + cols < 3 || p < 1 || q < 1) {
    Ui().ShowMessage(kNoSelectionMessage);
    return;
  }
  const bool with_library = LpLibraryPresent();
  const int limit = with_library ? kTransportMaxWithLibrary : kTransportMaxWithoutLibrary;
  if (rows > limit) {
    Ui().ShowMessage(with_library ? kTransportRowsWithLibraryMessage : kTransportRowsMessage);
    return;
  }
  if (cols > limit) {
    Ui().ShowMessage(with_library ? kTransportColsWithLibraryMessage : kTransportColsMessage);
    return;
  }
  const int dir = AskDirection(tb, kTargetMaximumQuestion);

  const GridDocument& grid = tb.Document();
  LinearProgramme lp(dir, p + q, p * q);
  for (int i = 1; i <= p; ++i) {
    for (int j = 1; j <= q; ++j) {
      const int x = (i - 1) * q + j;
      lp.A[0][x] = CellNumber(tb, j, i);
      lp.A[i][x] = 1;
      lp.A[p + j][x] = 1;
    }
  }
  for (int i = 1; i <= p; ++i) {
    lp.SetKind(i, ConstraintKind(Trimmed(grid.Cell(cols - 1, i))));
    lp.A[i][lp.n + 1] = CellNumber(tb, cols, i);
  }
  for (int j = 1; j <= q; ++j) {
    lp.SetKind(p + j, ConstraintKind(Trimmed(grid.Cell(j, rows - 1))));
    lp.A[p + j][lp.n + 1] = CellNumber(tb, j, rows);
  }
  tb.BeginComputing("YCFX8");
  lp.Solve(with_library);
  tb.EndComputing();
  if (ShowLpFailure(lp.code)) return;

  ResultReport& r = tb.NewResultReport(2 * rows + 8, cols + 6, "解运输规划");
  r.Set(1, 2, "运输矩阵");
  for (int j = 1; j <= q; ++j) r.Set(j + 2, 2, Numbered("R", j - 1));
  r.Set(cols + 1, 2, "条件");
  r.Set(cols + 2, 2, "常数项");
  for (int i = 1; i <= rows; ++i) {
    r.Set(1, i + 2, Numbered("NO.", i));
    for (int j = 1; j <= cols; ++j) r.Set(j + 2, i + 2, grid.Cell(j, i));
  }
  r.Set(1, rows + 1, "条件");
  r.Set(1, rows + 2, "需求量");
  r.Set(1, rows + 4, "计算结果: ");
  r.Set(2, rows + 4, dir > 0 ? "极大值：" : "极小值：");
  r.SetValue(3, rows + 4, lp.X[0]);
  r.Set(1, rows + 5, "分配矩阵: ");
  for (int i = 1; i <= p; ++i)
    for (int j = 1; j <= q; ++j) r.SetValue(j + 2, rows + 5 + i, lp.X[(i - 1) * q + j]);
  tb.ShowResultReport();
}

TaskCommandTable LpCommands() {
  return {
      {"YCFX1", YCFX1Click},
      {"YCFX4", YCFX4Click},
      {"YCFX8", YCFX8Click},
  };
}

}  // namespace numora
