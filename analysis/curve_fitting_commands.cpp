#include "analysis/curve_fitting_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/numeric/lad_regression.h"
#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/regression_kernels.h"
#include "core/column_picker.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/field_text.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// The title, the points and a blank line.
template <class Vector>
void AddListing(TextReport& report, std::string_view title, const Vector& x, const Vector& y, int n,
                bool trailing_blanks) {
  report.Add(title);
  report.Add(kDataHeading);
  for (int i = 1; i <= n; ++i) {
    std::string line = "数据" + std::to_string(i) + std::string(17, ' ') + GeneralText(x[i]) +
                       std::string(5, ' ') + GeneralText(y[i]);
    if (trailing_blanks) line += std::string(5, ' ');
    report.Add(line);
  }
  report.Add(std::string(25, ' '));
}

// The least-squares polynomial of degree d, or (false) the computing state
// ended and the message why the fit cannot be given: the points do not
// determine that degree, or its coefficients lie beyond the working precision.
bool FitPolynomial(Workbench& wb, const arraydd& x, const arraydd& y, int n, int d, arraydd& r) {
  const PolynomialFit fit(n, x, y, d);
  if (fit.Fit(d, r)) return true;
  wb.EndComputing();
  Ui().ShowMessage(fit.DeterminedDegree() >= d ? kBeyondPrecisionDegreeMessage : kUnsupportedDegreeMessage);
  return false;
}

// The degree with the least residual mean square SSE / (n - d - 1) among
// those the n points determine that leave a residual degree of freedom (ties
// to the lower); 0 when there is none. The fit is prepared up to degree
// min(kMaxFitDegree, n - 2).
int LeastResidualMeanSquareDegree(const PolynomialFit& fit, int n) {
  int best_degree = 0;
  long double best = 0;
  for (int d = 1; d <= std::min(fit.DeterminedDegree(), n - 2); ++d) {
    const long double mean_square = fit.Sse(d) / (n - d - 1);
    if (best_degree == 0 || mean_square < best) {
      best = mean_square;
      best_degree = d;
    }
  }
  return best_degree;
}

int ClampDegree(std::string_view answer, int top) { return std::clamp<int>(StrToInt(answer), 1, top); }

}  // namespace

void HGFX4Click(Workbench& wb) {
  const std::optional<PickedBlock> picked = SelectAndPickColumns(wb);
  if (!picked) return;
  const auto& [block, cols] = *picked;
  const int n = block.Rows();
  const arraydd x = ReadPoints(wb, block, cols.x), y = ReadPoints(wb, block, cols.y);

  const std::string answer = Ui().InputBoxOrDefault(kFitDegreeCaption, kFitDegreePrompt, "", wb.Owner());
  int d = answer.empty() ? 0 : ClampDegree(answer, kMaxFitDegree);
  wb.BeginComputing("HGFX4");
  if (answer.empty()) d = BestFitDegree(x, y, n);
  arraydd r;
  if (!FitPolynomial(wb, x, y, n, d, r)) return;
  wb.EndComputing();

  TextReport& report = wb.NewTextReport();
  AddListing(report, kFitTitle, x, y, n, true);
  report.Add(std::string(kDegreeLine) + std::to_string(d));
  report.Add(kCurveLine);
  report.Add(PolynomialText(r.data(), d, PowerStyle::Caret, 0, wb));
  AddFitStatistics(report, wb, r, d);
  wb.ShowTextReport();
}

void HGFX7Click(Workbench& wb) {
  const std::optional<PickedBlock> picked = SelectAndPickColumns(wb);
  if (!picked) return;
  const auto& [block, cols] = *picked;
  wb.BeginComputing("HGFX7");
  const int n = block.Rows();
  arrayd x(n + 2, 0.0), y(n + 2, 0.0);
  for (int i = 1; i <= n; ++i) {
    x[i] = wb.ValueDouble(cols.x, block.row1 + i - 1);
    y[i] = wb.ValueDouble(cols.y, block.row1 + i - 1);
  }
  // One point gives the horizontal line through it.
  double a = 0, b = 0, mean_deviation = 0;
  LadRegression(x, y, n, a, b, mean_deviation);
  wb.EndComputing();

  TextReport& report = wb.NewTextReport();
  AddListing(report, kLadTitle, x, y, n, true);
  report.Add(kCurveLine);
  report.Add("       Y = " + wb.Format(b) + " * X  +  " + wb.Format(a));
  wb.ShowTextReport();
}

void HGFX13Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  // Every cell of the block must be a number before the picker is shown.
  wb.ReadMatrix(*block);
  const std::optional<ColumnChoice> cols = PickColumns(wb, *block);
  if (!cols) return;
  wb.BeginComputing("HGFX13");
  const int n = block->Rows();
  const arraydd x = ReadPoints(wb, *block, cols->x), y = ReadPoints(wb, *block, cols->y);
  // One factorisation serves both choices when they prepare the same
  // degrees; below 22 points the residual mean square prepares one degree
  // fewer, whose sums differ in their last digits, so it has its own.
  const PolynomialFit fit(n, x, y, std::min<int>(kMaxFitDegree, n - 1));
  const int best_degree = ChooseFitDegree(fit, n, y);
  const int least_square_degree =
      n - 2 >= kMaxFitDegree ? LeastResidualMeanSquareDegree(fit, n)
                             : LeastResidualMeanSquareDegree(PolynomialFit(n, x, y, n - 2), n);
  wb.EndComputing();

  ResultReport& r = wb.NewResultReport(4, 4, "最小二乘多项式次数");
  r.Set(1, 2, "最优多项式次数:");
  r.Set(2, 2, Trim(GeneralText(static_cast<long double>(best_degree))));
  r.Set(1, 3, "平方次数:");
  r.Set(2, 3, std::to_string(least_square_degree));
  wb.ShowResultReport();
}

void HGFX14Click(Workbench& wb) {
  const std::optional<PickedBlock> picked = SelectAndPickColumns(wb);
  if (!picked) return;
  const auto& [block, cols] = *picked;
  const int n = block.Rows();
  const arraydd x = ReadPoints(wb, block, cols.x), y = ReadPoints(wb, block, cols.y);

  const std::string answer = Ui().InputBoxOrDefault(kPolyDegreeCaption, kPolyDegreePrompt, "2", wb.Owner());
  const int d = answer.empty() ? 0 : ClampDegree(answer, kMaxFitDegree);
  wb.BeginComputing("HGFX14");
  if (answer.empty()) return;  // panel 3 keeps its "computing" text
  arraydd r;
  if (!FitPolynomial(wb, x, y, n, d, r)) return;
  wb.EndComputing();

  TextReport& report = wb.NewTextReport();
  AddListing(report, kPolyTitle, x, y, n, false);
  report.Add(kCurveLine);
  report.Add(PolynomialText(r.data(), d, PowerStyle::Plain, 0, wb));
  AddFitStatistics(report, wb, r, d);
  wb.ShowTextReport();
}

void HGFX15Click(Workbench& wb) {
  const std::optional<Block> block = wb.SelectSeveralCells();
  if (!block) return;
  const int n = block->Rows(), c = block->Cols();
  const arraydd x = ReadPoints(wb, *block, block->col1), y = ReadPoints(wb, *block, block->col1 + 1);

  const std::string degree =
      Ui().InputBoxOrDefault(kThroughDegreeCaption, kThroughDegreePrompt, "1", wb.Owner());
  if (degree.empty()) return;
  const int d = ClampDegree(degree, 8);

  arrayss D(std::max(n + c + 5, d + 1), c + 25);
  for (int i = 1; i <= n; ++i) {
    D[i][1] = x[i];
    D[i][2] = y[i];
  }
  const std::string point = Ui().InputBoxOrDefault(kThroughPointCaption, kThroughPointPrompt, "", wb.Owner());
  wb.BeginComputing("HGFX15");
  double x0 = 0, y0 = 0;
  if (!point.empty()) {
    const std::size_t comma = point.find(',');
    const std::string x_text = comma == std::string::npos ? std::string() : Trim(point.substr(0, comma));
    const std::string y_text = Trim(comma == std::string::npos ? point : point.substr(comma + 1));
    if (!x_text.empty()) x0 = static_cast<double>(StrToFloat(x_text));
    if (!y_text.empty()) y0 = static_cast<double>(StrToFloat(y_text));
  }
  if (x0 != 0)
    for (int i = 1; i <= n; ++i) D[i][1] = x[i] - x0;
  arraydd C(n + c + 100, 0.0L);
  std::int32_t nn = n, dd = d;
  if (!PolyFitThroughPoint(nn, dd, D, x0, y0, C)) {
    wb.EndComputing();
    Ui().ShowMessage(kUnsupportedDegreeMessage);
    return;
  }
  C[0] = y0;
  wb.EndComputing();

  TextReport& report = wb.NewTextReport();
  report.Add(kCurveLine);
  report.Add(PolynomialText(C.data(), d, PowerStyle::Shifted, x0, wb));
  wb.ShowTextReport();
}

CommandTable CurveFittingCommands() {
  return {
      {"HGFX4", HGFX4Click},   {"HGFX7", HGFX7Click},   {"HGFX13", HGFX13Click},
      {"HGFX14", HGFX14Click}, {"HGFX15", HGFX15Click},
  };
}

}  // namespace numora
