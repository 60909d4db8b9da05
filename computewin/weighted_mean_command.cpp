/*
 * Reads the grid's data area, accumulates three sums for each variable and lists the data with the
 * resulting means in a report. The weight total comes first because two of the means divide by it
 * or into it.
 */
#include "computewin/weighted_mean_command.h"

#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/ui_service.h"

namespace numora {

void TJFX4Click(TaskBench& tb) {
  CornersOverDataArea(tb);
  const int rows = tb.DataRows(), cols = tb.DataCols(), vars = cols - 1;
  if (!HasTable(rows, cols)) return;
  tb.BeginComputing("TJFX4");
  const arrays a = tb.ReadMatrix();  // weight in column 1, variable j in column j + 1
  double weights = 0;
  for (int i = 1; i <= rows; ++i) weights += a[i][1];
  std::vector<double> sum(vars + 1), mean(vars + 1), harmonic(vars + 1), arithmetic(vars + 1);
  for (int j = 1; j <= vars; ++j) {
    double s = 0, h = 0, plain = 0;
    for (int i = 1; i <= rows; ++i) {
      const double w = a[i][1], x = a[i][j + 1];
      s += w * x;
      // A zero value is left out of the reciprocal sum to avoid dividing by zero, though its
      // weight still counts in the total.
      if (x != 0) h += w / x;
      plain += x;
    }
    sum[j] = s;
    // Weights 1 and 3 with values 2 and 4 give 14 / 4 = 3.5 here, 4 / 1.25 = 3.2 for the harmonic
    // mean and 3 for the arithmetic. A zero weight total leaves the bare sum.
    mean[j] = weights != 0 ? s / weights : s;
    if (h != 0) harmonic[j] = weights / h;
    arithmetic[j] = plain / rows;
  }
  tb.EndComputing();

  ResultReport& r = tb.NewResultReport(rows + 9, cols + 3, "基本参数计算");
  r.Set(1, 2, "变量");
  r.Set(2, 2, "权数项");
  for (int j = 1; j <= vars; ++j) r.Set(j + 2, 2, Numbered("X", j));
  for (int i = 1; i <= rows; ++i) {
    r.Set(1, i + 2, Numbered("数据", i));
    r.SetValue(2, i + 2, a[i][1]);
    for (int j = 1; j <= vars; ++j) r.SetValue(j + 2, i + 2, a[i][j + 1]);
  }
  // Data row i sits at i + 2, so with 3 rows the data end at 5 and the summary lines run from 7 to
  // 10.
  r.Set(1, rows + 4, "算术平均数 ");
  r.Set(1, rows + 5, "总和 ");
  r.SetValue(2, rows + 5, weights);
  r.Set(1, rows + 6, "加权平均数 ");
  r.Set(1, rows + 7, "加权调和平均值 ");
  for (int j = 1; j <= vars; ++j) {
    r.SetValue(j + 2, rows + 4, arithmetic[j]);
    r.SetValue(j + 2, rows + 5, sum[j]);
    r.SetValue(j + 2, rows + 6, mean[j]);
    r.SetValue(j + 2, rows + 7, harmonic[j]);
  }
  tb.ShowResultReport();
}

TaskCommandTable WeightedMeanCommands() {
  return {
      {"TJFX4", TJFX4Click},
  };
}

}  // namespace numora
