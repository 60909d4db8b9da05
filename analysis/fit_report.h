// What the curve-fitting and forecasting commands share: reading the two
// chosen columns as points, the best polynomial degree of the points, and the
// parts of their text reports (the fitted equation and its five statistics).
#pragma once

#include <string>
#include <string_view>

#include "core/numeric/arrays.h"

namespace numora {

class TextReport;
class Workbench;
struct Block;

inline constexpr std::string_view kDataHeading = "原始数据：               ";
inline constexpr std::string_view kCurveLine = "预测曲线：                         ";

// Shown instead of a report when the points do not determine a polynomial of
// the degree asked for (too few distinct x values, or powers of x that the
// working precision cannot tell apart).
inline constexpr std::string_view kUnsupportedDegreeMessage = "这些数据确定不了这么高次数的多项式，请降低次数后再计算！";

// Shown instead of a report when the points do determine the polynomial but
// its coefficients in powers of x lie beyond what the working precision can
// carry (powers beyond the range of the reals, or powers that agree to all
// the digits a real holds).
inline constexpr std::string_view kBeyondPrecisionDegreeMessage = "这么高次数的多项式系数超出了计算精度，请降低次数后再计算！";

// Grid column `col` over the block's rows, into positions 1..n.
arraydd ReadPoints(const Workbench& wb, const Block& block, int col);

// The best polynomial degree of the points (x[i], y[i]), i = 1..n, as the
// least-squares fit driver chooses it.
int BestFitDegree(arraydd x, arraydd y, int n);

// How the terms of a polynomial text write their powers.
enum class PowerStyle {
  Caret,    // "*X^2"
  Plain,    // "*X2"
  Shifted,  // "*(X-1.5)^2", or "*X^2" when the shift is 0
};

// "Y=" b0 followed by the terms b1..bd; b[0..d]. A zero b0 is left out and
// the first term then has no sign part when b1 is positive.
std::string PolynomialText(const long double* b, int d, PowerStyle style, double shift, const Workbench& wb);

// The five fit statistics of a regression with m coefficients past r[0].
void AddFitStatistics(TextReport& report, const Workbench& wb, const arraydd& r, int m);

}  // namespace numora
