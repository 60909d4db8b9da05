/*
 * Steps a Markov chain forward and, from the same matrix, solves for its steady state. The grid is
 * split into a start vector and a square matrix, MarkovSteps and MarkovSteadyState work on them
 * separately, and one table takes both answers. A wrong shape ends the command before the step
 * count is asked for.
 */
#include "computewin/markov_forecast_command.h"

#include <cstdint>
#include <string>

#include "computewin/numeric/markov_chain.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

// Neither the status bar nor the timer is touched.
void YUZE5Click(TaskBench& tb) {
  CornersOverDataArea(tb);
  const int n = tb.DataRows(), cols = tb.DataCols();
  if (!HasTable(n, cols)) return;
  if (cols != n + 1) {
    Ui().ShowMessage(kMarkovShapeMessage);
    return;
  }
  const std::string answer =
      Ui().InputBoxOrDefault(kMarkovStepsCaption, kMarkovStepsPrompt, "1", tb.Window());
  std::int32_t k = answer.empty() ? 1 : StrToInt(answer);

  const arrayss cells = tb.ReadMatrixExt();
  arrays P(n + 2, n + 2);
  arraysd x0(n + 2), x(n + 2);
  for (int i = 1; i <= n; ++i) {
    x0[i] = static_cast<float>(cells[i][1]);
    for (int j = 1; j <= n; ++j) P[i][j] = static_cast<double>(cells[i][j + 1]);
  }
  // MarkovSteps hands P back as the changed matrix to report, so the balance equations need this
  // copy of the typed one.
  const arrays P0 = P;
  MarkovSteps(n, k, P, x, x0);

  // The balance equations (P0 transposed minus I) s = 0 with the
  // probabilities adding up to 1.
  arrays A(n + 3, n + 3);
  // Column n + 1 is left at zero as the right-hand side. With P0 rows (0.9, 0.1) and (0.5, 0.5)
  // the first equation is -0.1 s1 + 0.5 s2 = 0, and the sum row then gives 5/6 and 1/6.
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) A[i][j] = P0[j][i] - (i == j ? 1 : 0);
  for (int j = 1; j <= n + 1; ++j) A[n + 1][j] = 1;
  arraysd steady(n + 3);
  MarkovSteadyState(n + 1, n + 1, A, steady);

  ResultReport& r = tb.NewResultReport(n + 12, cols + 2, "马尔可夫链");
  r.Set(1, 2, "变化后的转移矩阵");
  for (int j = 1; j <= n; ++j) r.Set(j + 1, 2, Numbered("X", j));
  for (int i = 1; i <= n; ++i) {
    r.Set(1, i + 2, Numbered("数据", i));
    for (int j = 1; j <= n; ++j) r.SetValue(j + 1, i + 2, P[i][j]);
  }
  r.Set(1, n + 4, "结果 ");
  r.Set(1, n + 5, "稳定状态 ");
  for (int j = 1; j <= n; ++j) {
    r.SetValue(j + 1, n + 4, x[j]);
    r.SetValue(j + 1, n + 5, steady[j]);
  }
  tb.ShowResultReport();
}

TaskCommandTable MarkovForecastCommands() {
  return {
      {"YUZE5", YUZE5Click},
  };
}

}  // namespace numora
