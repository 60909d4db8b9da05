/*
 * Replaces a block column by a series fitted to its head. FillSeriesColumn measures the head,
 * copies the column and passes both to the builder for the chosen kind. The arithmetic and
 * geometric builders start from FitLine, the automatic one fits a quadratic, and both fits go
 * through FitPowers. A given step or end value overrides the fit only after it has been computed.
 */
#include "analysis/numeric/series_fill.h"

#include <cmath>

#include "analysis/numeric/regression_kernels.h"

namespace numora {

namespace {

// Least squares of y[t] on the powers t, .., t^m for t = 1..e (e >= 2):
// R[0] the intercept, R[k] the coefficient of t^k.
arraydd FitPowers(std::int32_t e, std::int32_t m, const arraydd& y) {
  arrayss A(static_cast<std::size_t>(e) + 1, static_cast<std::size_t>(m) + 2);
  for (std::int32_t t = 1; t <= e; ++t) {
    long double p = 1;
    for (std::int32_t k = 1; k <= m; ++k) {
      p *= t;
      A[t][k] = p;
    }
    // The observation goes in the column after the m powers: for m = 2 and t = 3 the row is 3, 9,
    // y[3].
    A[t][m + 1] = y[t];
  }
  arraydd R(static_cast<std::size_t>(m) + 10, 0.0L);
  RegressionCore(e, m, A, R);
  return R;
}

// Column j of V into positions 1..n.
arraydd ColumnOf(std::int32_t n, const arrayss& V, std::int32_t j) {
  arraydd y(static_cast<std::size_t>(n) + 1, 0.0L);
  for (std::int32_t t = 1; t <= n; ++t) y[t] = V[t][j];
  return y;
}

SeriesColumn Arithmetic(std::int32_t n, const LineFit& fit, const SeriesFillSettings& s) {
  long double b0 = fit.b0, b1 = fit.b1;
  if (!s.trend) {
    if (s.step_given) b1 = s.step;
    // With n = 10, step 2 and end 25 the intercept becomes 5, so row 1 gives 7 and row 10 gives
    // 25.
    if (s.end_given) b0 = s.end - n * b1;  // the last row takes the end value
  }
  SeriesColumn out{SeriesWrite::Formatted, arraydd(static_cast<std::size_t>(n) + 1, 0.0L)};
  for (std::int32_t t = 1; t <= n; ++t) out.values[t] = b0 + b1 * t;
  return out;
}

SeriesColumn Geometric(std::int32_t n, std::int32_t e, const arraydd& y, const SeriesFillSettings& s) {
  arraydd logs(static_cast<std::size_t>(n) + 1, 0.0L);
  for (std::int32_t t = 1; t <= e; ++t) {
    // Written as a negation so that NaN is refused along with zero and negative numbers, none of
    // which has a usable logarithm.
    if (!(y[t] > 0)) return SeriesColumn{SeriesWrite::Untouched, {}};
    logs[t] = std::log10(y[t]);
  }
  const LineFit fit = FitLine(e, logs);
  long double a = std::pow(10.0L, fit.b0), r = std::pow(10.0L, fit.b1);
  if (!s.trend) {
    if (s.step_given) r = s.step;
    if (s.end_given) {
      long double L = 1;
      if (s.step_given) {
        for (std::int32_t k = 1; k <= n; ++k) L *= r;
      } else {
        L = std::pow(r, static_cast<long double>(n));
      }
      // A step of 0 makes L zero, and a then keeps its fitted value. For n = 3, r = 2 and end 40,
      // L is 8 and a is 5, giving 10, 20, 40.
      if (L != 0) a = s.end / L;
    }
  }
  SeriesColumn out{SeriesWrite::Formatted, arraydd(static_cast<std::size_t>(n) + 1, 0.0L)};
  long double power = 1;
  for (std::int32_t t = 1; t <= n; ++t) {
    power *= r;
    out.values[t] = a * power;
  }
  return out;
}

SeriesColumn Auto(std::int32_t n, std::int32_t e, const arraydd& y) {
  if (e <= 1) return SeriesColumn{SeriesWrite::Plain, y};
  const arraydd R = FitPowers(e, 2, y);
  SeriesColumn out{SeriesWrite::Formatted, arraydd(static_cast<std::size_t>(n) + 1, 0.0L)};
  for (std::int32_t t = 1; t <= n; ++t) {
    const long double tt = t;
    out.values[t] = R[0] + R[1] * tt + R[2] * tt * tt;
  }
  return out;
}

}  // namespace

// Scans from the bottom, so zeros inside the head count as data: 3, 0, 5, 0 has length 3.
std::int32_t LeadingLength(std::int32_t n, const arrayss& V, std::int32_t j) {
  for (std::int32_t t = n; t >= 1; --t)
    if (V[t][j] != 0) return t;
  return 0;
}

LineFit FitLine(std::int32_t e, const arraydd& y) {
  if (e <= 0) return {};
  if (e == 1) return {y[1], 0};
  const arraydd R = FitPowers(e, 1, y);
  return {R[0], R[1]};
}

SeriesColumn FillSeriesColumn(std::int32_t n, const arrayss& V, std::int32_t j, const SeriesFillSettings& s) {
  const std::int32_t e = LeadingLength(n, V, j);
  const arraydd y = ColumnOf(n, V, j);
  switch (s.kind) {
    case SeriesKind::Arithmetic:
      return Arithmetic(n, FitLine(e, y), s);
    case SeriesKind::Linear: {
      // The caller's settings are const, so a copy carries the forced trend, which makes
      // Arithmetic ignore a given step or end value.
      SeriesFillSettings fitted = s;
      fitted.trend = true;
      return Arithmetic(n, FitLine(e, y), fitted);
    }
    case SeriesKind::Geometric:
      return Geometric(n, e, y, s);
    case SeriesKind::Auto:
      return Auto(n, e, y);
  }
  return SeriesColumn{SeriesWrite::Untouched, {}};
}

}  // namespace numora
