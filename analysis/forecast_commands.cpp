/*
 * Turns a selected block of the grid into a forecast and shows it as a report. Smoothing and
 * moving averages read the first column as a series and fill a result grid; the multiple
 * regression, the polynomial and the three trends fit the data and write a text report ending in
 * the fitted equation and its statistics. The trends share one routine, steered by a constant
 * record of what to take logarithms of. An empty selection, or data that cannot determine the fit,
 * ends a command before its report is created.
 */
#include "analysis/forecast_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/fit_report.h"
#include "analysis/numeric/forecasting.h"
#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/regression_kernels.h"
#include "analysis/pad_text.h"
#include "analysis/regression_messages.h"
#include "core/column_picker.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// "数据" i, 3 blanks, x, 4 blanks, y: a point of a two-column report.
std::string PointLine(const Workbench& wb, int i, long double x, long double y) {
  return "数据" + std::to_string(i) + "   " + wb.Format(x) + "    " + wb.Format(y);
}

}  // namespace

void YUZE1Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int n = block->Rows();
  const arrayd y = wb.ReadColumn(*block, 1, 5);

  const std::string alpha_text = Ui().InputBoxOrDefault(kAlphaCaption, kAlphaPrompt, "", wb.Owner());
  if (alpha_text.empty()) {
    Ui().ShowMessage(kAlphaEmptyMessage);
    return;
  }
  // A factor typed outside 0..1 is pulled to the nearer end, so 1.5 smooths with 1.
  const double alpha = std::clamp(static_cast<double>(StrToFloat(alpha_text)), 0.0, 1.0);
  const std::string periods_text =
      Ui().InputBoxOrDefault(kSmoothingPeriodsCaption, kSmoothingPeriodsPrompt, "1", wb.Owner());
  if (periods_text.empty()) return;
  const int periods = StrToInt(periods_text);
  wb.BeginComputing("YUZE1");
  const SmoothingResult r = ExponentialSmoothing(y, n, alpha, ClampSmoothingPeriods(periods, n));
  wb.EndComputing();

  ResultReport& report = wb.NewResultReport(n + 5, 7, "指数平滑预测");
  report.Set(1, 2, "序数Xt");
  report.Set(2, 2, "原始数据Yt");
  for (int k = 1; k <= 3; ++k) report.Set(2 + k, 2, std::to_string(k) + "次指数平滑");
  report.Set(6, 2, "指数平滑预测");
  // Cells are addressed column first, then row. Point t goes to row t + 2, below the headers in
  // row 2, so 10 points fill rows 3 to 12 and the forecasts take row 13.
  for (int t = 1; t <= n; ++t) {
    report.Set(1, t + 2, std::to_string(t));
    const double values[] = {y[t], r.s1[t], r.s2[t], r.s3[t], r.fitted[t]};
    for (int k = 0; k < 5; ++k) report.SetValue(2 + k, t + 2, values[k]);
  }
  report.Set(1, n + 3, "预测值：");
  // The three forecasts stand in the columns of the first, second and third smoothing, so these
  // column numbers must follow the headers set above.
  report.SetValue(3, n + 3, r.single);
  report.SetValue(4, n + 3, r.twice);
  report.SetValue(5, n + 3, r.thrice);
  wb.ShowResultReport();
}

void YUZE2Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int n = block->Rows(), c = block->Cols();
  // Every cell of the block must be a number.
  const arrays a = wb.ReadMatrix(*block);
  // The array extends past the n data values because the report reads the forecasts back from
  // positions n + 1 to n + k of the same array.
  arraydd v(n + c + kMaxMovingAveragePeriods, 0.0L);
  for (int i = 1; i <= n; ++i) v[i] = a[i][1];

  const std::string answer =
      Ui().InputBoxOrDefault(kMovingPeriodsCaption, kMovingPeriodsPrompt, "3", wb.Owner());
  if (answer.empty()) return;
  wb.BeginComputing("YUZE2");
  const int k = ClampMovingAveragePeriods(StrToInt(answer));
  MovingAverageForecast(v, n, k);
  wb.EndComputing();

  ResultReport& report = wb.NewResultReport(n + k + 4, 6, "移动平均预测");
  report.Set(2, 2, "序号");
  report.Set(3, 2, "数据");
  for (int r = 1; r <= n + k; ++r) {
    // Rows past n carry on the numbering: with n = 10 and k = 3 the forecast rows are labelled 11
    // to 13.
    report.Set(2, r + 2, r <= n ? std::to_string(r) : "预测值" + std::to_string(r));
    report.SetValue(3, r + 2, v[r]);
  }
  wb.ShowResultReport();
}

void YUZE3Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int n = block->Rows(), c = block->Cols();
  const int m = c - 1;
  // The m coefficients and the constant make m + 1 unknowns, so a block of three columns (m = 2)
  // needs at least three rows.
  if (n < m + 1) {  // no unique fit
    Ui().ShowMessage(kTooFewObservationsMessage);
    return;
  }
  wb.BeginComputing("YUZE3");
  arrayss a(n + m + 5, m + 25);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) a[i][j] = wb.Value(block->col1 + j - 1, block->row1 + i - 1);
    // The last column of the block is the dependent variable and goes right after the m
    // predictors.
    a[i][m + 1] = wb.Value(block->col2, block->row1 + i - 1);
  }
  // The fitted values come from the fit itself: summed from the coefficients
  // they would cancel where the x values lie far from 0 next to their spread.
  arrayss fitted = a;
  arraydd r(n + m + 100, 0.0L), fit;
  std::int32_t nn = n, mm = m;
  const std::vector<std::int32_t> dependent = RegressionCore(nn, mm, a, r, &fit);
  for (int i = 1; i <= n; ++i) fitted[i][m + 1] = fit[i];
  wb.EndComputing();
  // Linearly dependent predictors leave no unique coefficients, so their names (index 2 becomes
  // X2) are shown instead of a report.
  if (!dependent.empty()) {
    std::vector<std::string> names;
    for (const std::int32_t j : dependent) names.push_back("X" + std::to_string(j));
    Ui().ShowMessage(DependentVariablesMessage(names));
    return;
  }

  TextReport& report = wb.NewTextReport();
  report.Add("               多元回归预测");
  report.Add(kDataHeading);
  std::string header(22, ' ');
  for (int j = 1; j <= c - 1; ++j) header += PadText("数据X" + std::to_string(j), 21);
  header += PadText("数据Y" + std::to_string(c), 21);
  header += PadText("预测数据", 21);
  report.Add(header);
  for (int i = 1; i <= n; ++i) {
    std::string line = "数据" + std::to_string(i) + std::string(17, ' ');
    for (int j = 1; j <= m + 1; ++j) line += PadText(wb.Format(a[i][j]), 21);
    line += PadText(wb.Format(fitted[i][m + 1]), 21);
    report.Add(line);
  }
  report.Add(std::string(25, ' '));
  report.Add(kCurveLine);
  // The constant is r[0] and the coefficients are r[1..m]; the statistics are found at offsets
  // from m, so both calls must get the same m as the regression.
  report.Add(PolynomialText(r.data(), m, PowerStyle::Plain, 0, wb));
  AddFitStatistics(report, wb, r, m);
  wb.ShowTextReport();
}

void YUZE4Click(Workbench& wb) {
  const std::optional<PickedBlock> picked = SelectAndPickColumns(wb);
  if (!picked) return;
  const auto& [block, cols] = *picked;
  const int n = block.Rows();
  const arraydd x = ReadPoints(wb, block, cols.x), y = ReadPoints(wb, block, cols.y);

  const std::string answer =
      Ui().InputBoxOrDefault(kForecastDegreeCaption, kForecastDegreePrompt, "", wb.Owner());
  wb.BeginComputing("YUZE4");
  // An empty answer lets the points choose the degree; a typed one is forced into
  // 1..kMaxFitDegree, so 0 fits a straight line.
  const int d = answer.empty() ? BestFitDegree(x, y, n) : std::clamp<int>(StrToInt(answer), 1, kMaxFitDegree);
  // The fitted values come from the fit itself: summed from the powers of x
  // they would cancel where x lies far from 0 next to its spread.
  arraydd r, fitted;
  // A false result means that the points do not determine degree d; r and fitted are used only
  // after success.
  if (!PolynomialFit(n, x, y, d).Fit(d, r, &fitted)) {
    wb.EndComputing();
    Ui().ShowMessage(kUnsupportedDegreeMessage);
    return;
  }
  wb.EndComputing();

  TextReport& report = wb.NewTextReport();
  report.Add("               最小二乘预测");
  report.Add(kDataHeading);
  report.Add("        X            Y           预测值");
  for (int i = 1; i <= n; ++i) report.Add(PointLine(wb, i, x[i], y[i]) + "    " + wb.Format(fitted[i]));
  report.Add(std::string(25, ' '));
  report.Add(kCurveLine);
  report.Add(PolynomialText(r.data(), d, PowerStyle::Caret, 0, wb));
  AddFitStatistics(report, wb, r, d);
  wb.ShowTextReport();
}

namespace {

// How a trend is fitted by a straight-line regression of transformed values.
struct Transform {
  const char* item;
  std::string_view title;
  // A column that is logged must have its positive flag set as well, since the logarithm has no
  // real value at 0 or below.
  bool x_positive;  // the points need x > 0
  bool y_positive;  // ... and y > 0
  bool log_x;       // column 1 is Ln x (else x)
  bool log_y;       // column 2 is Ln y (else y)
};

// Undoes the logarithms to state the line in the original units. From Ln y = r0 + r1*Ln x follows
// y = e^r0 * x^r1, so r0 = 0 and r1 = 2 give Y=1*X^(2). The last form takes for granted that only
// x was logged.
std::string TrendEquation(const Workbench& wb, const Transform& t, const arraydd& r) {
  if (t.log_x && t.log_y) return "Y=" + wb.Format(std::exp(r[0])) + "*X^(" + wb.Format(r[1]) + ")";
  if (t.log_y) return "Y=" + wb.Format(std::exp(r[0])) + "*e^(" + wb.Format(r[1]) + "*X)";
  return "Y=" + wb.Format(r[0]) + " + " + wb.Format(r[1]) + "*Ln(X)";
}

// Fits the line through the transformed points with the general regression, using one predictor.
// The report lists the untransformed points, while the equation is converted back by
// TrendEquation.
void TransformedTrend(Workbench& wb, const Transform& t) {
  const std::optional<PickedBlock> picked = SelectAndPickColumns(wb);
  if (!picked) return;
  const auto& [block, cols] = *picked;
  const int n = block.Rows(), c = block.Cols();
  if (n < 2) {  // a line needs two points
    Ui().ShowMessage(kTooFewObservationsMessage);
    return;
  }
  wb.BeginComputing(t.item);
  const arraydd x = ReadPoints(wb, block, cols.x), y = ReadPoints(wb, block, cols.y);
  for (int i = 1; i <= n; ++i) {
    // Writing the test as !(v > 0) rejects a NaN along with zero and negative values, which v <= 0
    // would let through.
    if ((t.x_positive && !(x[i] > 0)) || (t.y_positive && !(y[i] > 0))) {
      Ui().ShowMessage(kNonPositiveDataMessage);
      return;
    }
  }
  arrayss w(n + c + 5, 25);
  // The predictor goes in column 1 and the dependent variable in column 2, the same layout as the
  // multiple regression with m = 1.
  for (int i = 1; i <= n; ++i) {
    w[i][1] = t.log_x ? std::log(x[i]) : x[i];
    w[i][2] = t.log_y ? std::log(y[i]) : y[i];
  }
  arraydd r(n + c + 100, 0.0L);
  std::int32_t nn = n, m = 1;
  const bool dependent = !RegressionCore(nn, m, w, r).empty();
  wb.EndComputing();
  if (dependent) {  // every x the same
    Ui().ShowMessage(DependentVariablesMessage({"X"}));
    return;
  }

  TextReport& report = wb.NewTextReport();
  report.Add(t.title);
  report.Add(kDataHeading);
  for (int i = 1; i <= n; ++i) report.Add(PointLine(wb, i, x[i], y[i]));
  report.Add(std::string(25, ' '));
  report.Add(kCurveLine);
  report.Add(TrendEquation(wb, t, r));
  // The statistics describe the regression as it was run, so where y was logged the sums of
  // squares are in units of Ln y, not y.
  AddFitStatistics(report, wb, r, 1);
  wb.ShowTextReport();
}

// The flags run in field order: x positive, y positive, log x, log y. The exponential trend logs
// only y and so accepts zero or negative x; the logarithmic one does the reverse.
constexpr Transform kPowerTrend{"YUZE6", "               乘幂预测法", true, true, true, true};
constexpr Transform kExponentialTrend{"YUZE7", "               指数预测法", false, true, false, true};
constexpr Transform kLogarithmicTrend{"YUZE8", "               对数预测法", true, false, true, false};

}  // namespace

void YUZE6Click(Workbench& wb) { TransformedTrend(wb, kPowerTrend); }
void YUZE7Click(Workbench& wb) { TransformedTrend(wb, kExponentialTrend); }
void YUZE8Click(Workbench& wb) { TransformedTrend(wb, kLogarithmicTrend); }

// The keys are the same item names that the handlers pass to BeginComputing. A further trend needs
// a Transform, a handler and an entry here, plus a branch in TrendEquation if its equation has a
// new form.
CommandTable ForecastCommands() {
  return {
      {"YUZE1", YUZE1Click}, {"YUZE2", YUZE2Click}, {"YUZE3", YUZE3Click}, {"YUZE4", YUZE4Click},
      {"YUZE6", YUZE6Click}, {"YUZE7", YUZE7Click}, {"YUZE8", YUZE8Click},
  };
}

}  // namespace numora
