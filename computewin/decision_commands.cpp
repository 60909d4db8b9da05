/*
 * Two commands over the whole grid: a decision table with its regrets, and an input-output model
 * solved through the inverse of I - A. Each checks the grid's shape, computes on matrices read
 * from it, and only then starts a report, so a refused or singular table leaves no new one.
 */
#include "computewin/decision_commands.h"

#include <algorithm>
#include <string>

#include "analysis/numeric/matrix_kernels.h"
#include "analysis/numeric/two_range_kernels.h"
#include "computewin/numeric/decision_table.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/grid_document.h"
#include "platform/ui_service.h"

namespace numora {

void YCFX5Click(TaskBench& tb) {
  int m = tb.DataRows(), n = tb.DataCols();
  if (!HasTable(m, n)) return;
  // P keeps at least four columns: the minimum, maximum and mean go to 1..3.
  arrays p = tb.ReadMatrix(std::max(2, 4 - n));
  arrays regret(p.rows(), p.cols());
  tb.BeginComputing("YCFX5");
  DecisionTable(m, n, p, regret);
  tb.EndComputing();

  // At least five columns, so that the mean payoff column shows for one state.
  ResultReport& r = tb.NewResultReport(3 * m + 8, std::max(n + 3, 5), "对策分析");
  r.Set(1, 2, "原始数据：");
  // Copied from the grid because P's first three columns no longer hold payoffs.
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) r.Set(j, i + 2, tb.Document().Cell(j, i));
  // With m = 3 the data fill rows 3 to 5, this heading is row 7 with its plans in 8 to 10, and the
  // regrets follow from row 12.
  const int table = m + 4;
  r.Set(1, table, "方案");
  r.Set(2, table, "最小收益");
  r.Set(3, table, "最大收益");
  r.Set(4, table, "平均收益");
  for (int i = 1; i <= m; ++i) {
    r.Set(1, table + i, Numbered("方案", i));
    for (int k = 1; k <= 3; ++k) r.SetValue(k + 1, table + i, p[i][k]);
  }
  const int regrets = 2 * m + 6;
  r.Set(1, regrets, "遗憾值表");
  r.Set(n + 1, regrets, "最大值");
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) r.SetValue(j, regrets + i, regret[i][j]);
    // Column 0 of the regret matrix carries the row's maximum, shown after the last state.
    r.SetValue(n + 1, regrets + i, regret[i][0]);
  }
  tb.ShowResultReport();
}

void YCFX6Click(TaskBench& tb) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (!HasTable(rows, cols)) return;
  // Three industries need five columns: three of flows, then final demand, then total output.
  if (cols != rows + 2) {
    Ui().ShowMessage(kInputOutputShapeMessage);
    return;
  }
  const int n = rows;
  tb.BeginComputing("YCFX6");
  const arrays x = tb.ReadMatrix();
  // Direct input coefficients, then I - A.
  arrays a(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const double total = x[j][n + 2];
      // Column j is divided by the total output of industry j, taken from row j: a flow of 30 into
      // a total of 120 gives 0.25. A zero total leaves the flow undivided.
      a[i][j] = total != 0 ? x[i][j] / total : x[i][j];
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = (i == j ? 1.0 : 0.0) - a[i][j];
  int singular = 0;
  // The inverse replaces I - A in a, which is then both multiplied by demand and printed.
  InvertMatrix(n, a, singular);
  arrays demand(n + 2, 3), output(n + 2, 3);
  for (int i = 1; i <= n; ++i) demand[i][1] = x[i][n + 1];
  if (singular == 0) MultiplyDouble(n, n, 1, a, demand, output);
  // Ends the computing state before the singular test, so both outcomes pass through it.
  tb.EndComputing();
  if (singular != 0) {
    Ui().ShowMessage(kInputOutputSingularMessage);
    return;
  }

  ResultReport& r = tb.NewResultReport(n + 6, cols + 3, "投入产出模型");
  r.Set(1, 2, "列昂节夫逆矩阵");
  for (int j = 1; j <= n; ++j) r.Set(j + 1, 2, Numbered("行业", j));
  r.Set(n + 2, 2, "需求量");
  r.Set(n + 3, 2, "预测产量");
  for (int i = 1; i <= n; ++i) {
    r.Set(1, i + 2, Numbered("行业", i));
    for (int j = 1; j <= n; ++j) r.SetValue(j + 1, i + 2, a[i][j]);
    r.SetValue(n + 2, i + 2, demand[i][1]);
    r.SetValue(n + 3, i + 2, output[i][1]);
  }
  tb.ShowResultReport();
}

TaskCommandTable DecisionCommands() {
  return {
      {"YCFX5", YCFX5Click},
      {"YCFX6", YCFX6Click},
  };
}

}  // namespace numora
