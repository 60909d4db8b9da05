#include "computewin/regression_task_commands.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/numeric/regression_kernels.h"
#include "analysis/numeric/relative_snap.h"
#include "analysis/regression_messages.h"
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

// Shows which of the named terms are combinations of the constant and the
// others (true), or nothing when the data determine every coefficient.
bool RefusedAsDependent(const std::vector<std::int32_t>& dependent, const std::vector<std::string>& names) {
  if (dependent.empty()) return false;
  std::vector<std::string> named;
  for (const std::int32_t j : dependent) named.push_back(names[j - 1]);
  Ui().ShowMessage(DependentVariablesMessage(named));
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

// The coefficients R[0..T] of the quadratic model in u = x - c (squares,
// products, linear terms, as QuadraticTermNames orders them) rewritten for
// x itself: x_p x_q = u_p u_q + c_q u_p + c_p u_q + c_p c_q moves weight to
// the linear terms and the intercept. Each sum is snapped against its terms.
void UncentreQuadratic(int k, const std::vector<long double>& c, arraydd& R) {
  constexpr long double kTolerance = 1e-15L;
  const int linear = k + k * (k - 1) / 2;  // R[linear + p] is the term x_p
  std::vector<long double> b(k + 1), b_scale(k + 1);
  for (int p = 1; p <= k; ++p) {
    b[p] = R[linear + p];
    b_scale[p] = std::fabs(b[p]);
  }
  long double intercept = R[0], scale = std::fabs(R[0]);
  const auto add = [](long double& sum, long double& magnitude, long double term) {
    sum += term;
    magnitude += std::fabs(term);
  };
  for (int p = 1; p <= k; ++p) {
    add(b[p], b_scale[p], -2 * R[p] * c[p]);
    add(intercept, scale, R[p] * c[p] * c[p]);
  }
  int t = k;
  for (int p = 1; p < k; ++p)
    for (int q = p + 1; q <= k; ++q) {
      ++t;
      add(b[p], b_scale[p], -R[t] * c[q]);
      add(b[q], b_scale[q], -R[t] * c[p]);
      add(intercept, scale, R[t] * c[p] * c[q]);
    }
  for (int p = 1; p <= k; ++p) add(intercept, scale, -R[linear + p] * c[p]);
  for (int p = 1; p <= k; ++p) R[linear + p] = SnapRelative(b[p], b_scale[p], kTolerance);
  R[0] = SnapRelative(intercept, scale, kTolerance);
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
  const std::vector<std::int32_t> dependent = RegressionCore(n, m, A, R);
  tb.EndComputing();

  std::vector<std::string> names;
  for (int j = 1; j <= m; ++j) names.push_back(Numbered("X", j));
  if (RefusedAsDependent(dependent, names)) return;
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
  // The terms are formed of the variables centred on their means, u = x - c:
  // squares and products of raw values far from 0 (years, readings around
  // 1e6) are nearly proportional to the linear terms, and the normal
  // equations could not tell them apart. The same model in u is then
  // written back in x.
  std::vector<long double> centre(k + 1, 0.0L);
  for (int p = 1; p <= k; ++p) {
    for (int i = 1; i <= n; ++i) centre[p] += data[i][p];
    centre[p] /= n;
  }
  arrayss A(n + 2, terms + 3);
  std::vector<long double> u(k + 1);
  for (int i = 1; i <= n; ++i) {
    for (int p = 1; p <= k; ++p) u[p] = data[i][p] - centre[p];
    long double* row = A[i];
    int t = 0;
    for (int p = 1; p <= k; ++p) row[++t] = u[p] * u[p];
    for (int p = 1; p < k; ++p)
      for (int q = p + 1; q <= k; ++q) row[++t] = u[p] * u[q];
    for (int p = 1; p <= k; ++p) row[++t] = u[p];
    row[terms + 1] = data[i][c];
  }
  arraydd R(terms + 10, 0.0L);
  const std::vector<std::int32_t> dependent = RegressionCore(n, terms, A, R);
  UncentreQuadratic(static_cast<int>(k), centre, R);
  tb.EndComputing();
  if (RefusedAsDependent(dependent, names)) return;

  TextReport& t = tb.NewTextReport();
  t.Add("               最小二乘拟合");
  t.Add(kReportBlankLine);
  t.Add("所选最高次数：  2");  // the model is of degree 2 in its variables
  t.Add(kForecastLine);
  t.Add(FittedEquation(tb, R, names));
  AddStatistics(tb, t, R, terms);
  tb.ShowTextReport();
}

TaskCommandTable RegressionTaskCommands() {
  return {
      {"HGFX2", HGFX2Click},
      {"HGFX16", HGFX16Click},
  };
}

}  // namespace numora
