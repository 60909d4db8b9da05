/*
 * Supplies the shared steps of a curve-fit report: points are read from the grid, a degree may be
 * chosen from them, and the regression result array is then turned into equation and statistics
 * lines.
 */
#include "analysis/fit_report.h"

#include <cmath>
#include <cstdint>

#include "analysis/numeric/regression_kernels.h"
#include "core/workbench.h"
#include "platform/number_text.h"

namespace numora {

// The grid column becomes a position within the block: column 5 of a block starting at column 3 is
// its third.
arraydd ReadPoints(const Workbench& wb, const Block& block, int col) {
  // Room past the points for the fit's own use.
  return wb.ReadColumnExt(block, col - block.col1 + 1, block.Cols() + 4);
}

// The arrays are copies because the driver overwrites y[0] with the chosen degree.
int BestFitDegree(arraydd x, arraydd y, int n) {
  std::int32_t k = n;
  LeastSquaresFitDriver(k, y, x);
  return static_cast<int>(std::trunc(y[0]));
}

std::string PolynomialText(const long double* b, int d, PowerStyle style, double shift, const Workbench& wb) {
  std::string text = "Y=";
  if (b[0] != 0) text += wb.Format(b[0]);
  for (int j = 1; j <= d; ++j) {
    // Without a constant the first term follows "Y=" directly, so coefficients 0, 2, -3 read as
    // 2*X^1 - 3*X^2 in the Caret style.
    if (j == 1 && b[0] == 0)
      text += b[1] > 0 ? wb.Format(b[1]) : " - " + wb.Format(std::fabs(b[1]));
    else
      text += b[j] > 0 ? " + " + wb.Format(b[j]) : " - " + wb.Format(std::fabs(b[j]));
    switch (style) {
      case PowerStyle::Caret:
        text += "*X^" + std::to_string(j);
        break;
      case PowerStyle::Plain:
        text += "*X" + std::to_string(j);
        break;
      case PowerStyle::Shifted:
        text +=
            shift == 0 ? "*X^" + std::to_string(j) : "*(X-" + GeneralText(shift) + ")^" + std::to_string(j);
        break;
    }
  }
  return text;
}

void AddFitStatistics(TextReport& report, const Workbench& wb, const arraydd& r, int m) {
  report.Add("   剩余平方和=" + wb.Format(r[m + kRegSseAgain]));
  report.Add("   离差平方和=" + wb.Format(r[m + kRegSsrPlusSse]));
  report.Add("   复相关系数=" + wb.Format(r[m + kRegMultipleR]));
  report.Add("   复相关系数=" + wb.Format(r[m + kRegCorrelation]));
  report.Add("   方差=" + wb.Format(r[m + kRegDeviation]));
}

}  // namespace numora
