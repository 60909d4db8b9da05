#include "computewin/weighted_mean_command.h"

#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

std::string Numbered(std::string_view prefix, int k) {
  std::string s(prefix);
  s += std::to_string(k);
  return s;
}

// The window selection prologue, then the corners over the whole grid.
// False when the grid holds too little to compute (after the message when
// it has one cell).
bool SelectWholeGrid(TaskBench& tb) {
  tb.SelectTaskBlock();
  const int rows = tb.DataRows(), cols = tb.DataCols();
  tb.TaskSelRow1 = 1;
  tb.TaskSelCol1 = 1;
  tb.TaskSelRow2 = rows;
  tb.TaskSelCol2 = cols;
  if (rows < 1 || cols < 1) return false;
  if (rows + cols < 3) {
    Ui().ShowMessage(kNoSelectionMessage);
    return false;
  }
  return true;
}

}  // namespace

void TJFX4Click(TaskBench& tb) {
  if (!SelectWholeGrid(tb)) return;
  const int rows = tb.DataRows(), cols = tb.DataCols(), vars = cols - 1;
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
      if (x != 0) h += w / x;
      plain += x;
    }
    sum[j] = s;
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

namespace {
const TaskCommandBinding kBindTjfx4("TJFX4", TJFX4Click);
}  // namespace

}  // namespace numora
