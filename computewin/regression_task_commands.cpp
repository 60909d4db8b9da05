#include "computewin/regression_task_commands.h"

#include <cmath>
#include <cstdint>

#include "analysis/numeric/regression_kernels.h"
#include "computewin/task_bench.h"
#include "computewin/task_command_steps.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kForecastLine = "预测曲线：                         ";  // 25 blanks

// Refuses a grid without observations or variables, or with fewer
// observations than coefficients to fit.
bool CanFit(const TaskBench& tb, long long terms) {
  const int n = tb.DataRows(), c = tb.DataCols();
  if (n < 1 || c < 2) {
    Ui().ShowMessage(kNoSelectionMessage);
    return false;
  }
  if (n < terms + 1) {
    Ui().ShowMessage(kTooFewObservationsMessage);
    return false;
  }
  return true;
}

// The five fit statistics of a model with `terms` terms.
void AddStatistics(const TaskBench& tb, TextReport& t, const arraydd& R, int terms) {
  t.Add("   剩余平方和=" + tb.Format(R[terms + kRegSseAgain]));
  t.Add("   离差平方和=" + tb.Format(R[terms + kRegSsrPlusSse]));
  t.Add("   复相关系数=" + tb.Format(R[terms + kRegMultipleR]));
  t.Add("   复相关系数=" + tb.Format(R[terms + kRegCorrelation]));
  t.Add("   方差=" + tb.Format(R[terms + kRegDeviation]));
}

}  // namespace

std::vector<std::string> QuadraticTermNames(int k) {
  std::vector<std::string> names;
  for (int p = 1; p <= k; ++p) names.push_back(Numbered("X", p) + "^2");
  for (int p = 1; p < k; ++p)
    for (int q = p + 1; q <= k; ++q) names.push_back(Numbered("X", p) + Numbered("X", q));
  for (int p = 1; p <= k; ++p) names.push_back(Numbered("X", p));
  return names;
}

std::string FittedEquation(const TaskBench& tb, const arraydd& R, const std::vector<std::string>& names) {
  std::string e = "Y=";
  if (R[0] != 0) e += tb.Format(R[0]);
  for (std::size_t j = 1; j <= names.size(); ++j) {
    if (R[0] == 0 && j == 1 && R[1] > 0)
      e += tb.Format(R[1]);
    else if (R[j] > 0)
      e += " + " + tb.Format(R[j]);
    else
      e += " - " + tb.Format(std::fabs(R[j]));
    e += "*" + names[j - 1];
  }
  return e;
}

void HGFX2Click(TaskBench& tb) {
  const int c = tb.DataCols();
  if (!CanFit(tb, c - 1)) return;
  std::int32_t n = tb.DataRows(), m = c - 1;
  // Columns 1..m are the x values and column m + 1 = C the y value.
  const arrayss A = tb.ReadMatrixExt();
  arraydd R(m + 10, 0.0L);
  tb.BeginComputing("HGFX2");
  RegressionCore(n, m, A, R);
  tb.EndComputing();

  std::vector<std::string> names;
  for (int j = 1; j <= m; ++j) names.push_back(Numbered("X", j));
  TextReport& t = tb.NewTextReport();
  t.Add("               多元线性回归");
  t.Add(kForecastLine);
  t.Add(FittedEquation(tb, R, names));
  AddStatistics(tb, t, R, m);
  tb.ShowTextReport();
}

void HGFX16Click(TaskBench& tb) {
  const int c = tb.DataCols();
  const long long k = c - 1;
  if (!CanFit(tb, 2 * k + k * (k - 1) / 2)) return;
  // The elapsed time covers reading and building the design too.
  tb.BeginComputing("HGFX16");
  std::int32_t n = tb.DataRows();
  const std::vector<std::string> names = QuadraticTermNames(static_cast<int>(k));
  std::int32_t terms = static_cast<std::int32_t>(names.size());
  const arrayss data = tb.ReadMatrixExt();
  arrayss A(n + 2, terms + 3);
  for (int i = 1; i <= n; ++i) {
    const long double* x = data[i];
    long double* row = A[i];
    int t = 0;
    for (int p = 1; p <= k; ++p) row[++t] = x[p] * x[p];
    for (int p = 1; p < k; ++p)
      for (int q = p + 1; q <= k; ++q) row[++t] = x[p] * x[q];
    for (int p = 1; p <= k; ++p) row[++t] = x[p];
    row[terms + 1] = x[c];
  }
  arraydd R(terms + 10, 0.0L);
  RegressionCore(n, terms, A, R);
  tb.EndComputing();

  TextReport& t = tb.NewTextReport();
  t.Add("               最小二乘拟合");
  t.Add(kReportBlankLine);
  t.Add("所选最高次数：  2");  // the model is of degree 2 in its variables
  t.Add(kForecastLine);
  t.Add(FittedEquation(tb, R, names));
  AddStatistics(tb, t, R, terms);
  tb.ShowTextReport();
}

namespace {
const TaskCommandBinding kBindHgfx2("HGFX2", HGFX2Click);
const TaskCommandBinding kBindHgfx16("HGFX16", HGFX16Click);
}  // namespace

}  // namespace numora
