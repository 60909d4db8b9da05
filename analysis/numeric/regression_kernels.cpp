/*
 * Fits linear models and polynomials by least squares and reduces augmented systems by
 * elimination, all in long double. The fits leave the numerical work to separate solvers; the code
 * here sizes the outputs, places the results and decides whether a fit is usable. To choose a
 * degree, the driver prepares one fit up to the highest degree and judges the candidates from it.
 * The driver and the fit through a point overwrite their inputs, the count n included, so a caller
 * that still needs them must keep copies.
 */
#include "analysis/numeric/regression_kernels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/numeric/householder_least_squares.h"
#include "analysis/numeric/pivoted_least_squares.h"
#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

constexpr long double kSolveTolerance = 1e-12L;

// Residuals below this fraction of the values count as an exact fit.
constexpr long double kExactFitTolerance = 1e-15L;

// Schwarz's criterion with McQuarrie's small-sample correction for a
// polynomial of degree d (k = d + 1 coefficients) on n points; lower is
// better. Defined for n - k - 2 > 0.
long double CorrectedBic(long double sse, std::int32_t n, std::int32_t d) {
  // Being long double, k keeps the final division out of integer arithmetic. For n = 10 the
  // penalty is 2 ln(10) 10/6 = 7.7 at degree 1 and 3 ln(10) 10/5 = 13.8 at degree 2, so degree 2
  // ranks better only if it cuts the SSE to below about 54%.
  const long double k = d + 1;
  return n * std::log(sse / n) + k * std::log(static_cast<long double>(n)) * n / (n - k - 2);
}

}  // namespace

std::int32_t ChooseFitDegree(const PolynomialFit& fit, std::int32_t n, const arraydd& Y) {
  const std::int32_t top = std::min(fit.DeterminedDegree(), kMaxFitDegree);
  // Residuals below the last digits of the values count as none: the lowest
  // degree that leaves a residual degree of freedom and fits exactly wins.
  long double total = 0;
  for (std::int32_t i = 1; i <= n; ++i) total += Y[i] * Y[i];
  // The tolerance is squared because SSE and total are both sums of squares. When all values are 0
  // the bound is 0, and an SSE of 0 still passes.
  const long double exact = kExactFitTolerance * kExactFitTolerance * total;
  std::vector<std::pair<long double, std::int32_t>> ranked;
  // Degree d spends d + 1 coefficients, so d = n - 2 is the last that leaves one point over.
  for (std::int32_t d = 1; d <= std::min(top, n - 2); ++d) {
    if (fit.Sse(d) <= exact) {
      ranked.emplace_back(-std::numeric_limits<long double>::infinity(), d);
      break;
    }
  }
  // With n = 5 only degree 1 qualifies (5 - 2 - 2 = 1); with n = 4 none does, and unless a fit was
  // exact the answer falls through to 1.
  if (ranked.empty())
    for (std::int32_t d = 1; d <= top && n - (d + 1) - 2 > 0; ++d)
      ranked.emplace_back(CorrectedBic(fit.Sse(d), n, d), d);
  // Stability matters: on equal criteria the lower degree, entered first, stays ahead.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  arraydd scratch;
  // Fit is called for its verdict alone and the coefficients in scratch are dropped; a refused
  // degree passes the turn to the next best.
  for (const auto& [criterion, d] : ranked)
    if (fit.Fit(d, scratch)) return d;
  return 1;
}

std::vector<std::int32_t> RegressionCore(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R,
                                         arraydd* fitted) {
  const std::int32_t variables = std::max<std::int32_t>(m, 0);
  const LinearFit fit = PivotedLeastSquares(n, variables, A, fitted);
  if (R.size() < static_cast<std::size_t>(variables + 10)) R.resize(variables + 10, 0.0L);
  for (std::int32_t j = 0; j <= variables; ++j) R[j] = fit.coefficients[j];
  // The statistics start right after the last coefficient: with 3 variables R[0..3] are
  // coefficients, R[4] is the SSE and R[12] the deviation, hence the minimum size of 13.
  const std::int32_t at = variables;
  R[at + kRegSse] = fit.sse;
  R[at + kRegSsr] = fit.ssr;
  R[at + kRegSst] = fit.sst;
  R[at + kRegSseAgain] = fit.sse;
  R[at + kRegSsrPlusSse] = fit.ssr + fit.sse;
  R[at + kRegMultipleR] = fit.ssr + fit.sse != 0 ? std::sqrt(fit.ssr / (fit.ssr + fit.sse)) : 0.0L;
  R[at + kRegCorrelation] = fit.sst * fit.ssr != 0 ? fit.syf / std::sqrt(fit.sst * fit.ssr) : 0.0L;
  R[at + kRegZero] = 0;
  R[at + kRegDeviation] = variables - 2 > 0 ? std::sqrt(fit.sse / (variables - 2)) : fit.sse;
  return fit.dependent;
}

std::vector<std::int32_t> RegressionCorePoly(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R) {
  return RegressionCore(n, m, A, R);
}

void LeastSquaresFitDriver(std::int32_t& n, arraydd& Y, arraydd& X) {
  const std::int32_t points = std::max<std::int32_t>(n, 0);
  const PolynomialFit fit(points, X, Y, std::min(kMaxFitDegree, points - 1));
  const std::int32_t best_degree = ChooseFitDegree(fit, points, Y);
  if (Y.empty()) Y.resize(1, 0.0L);
  Y[0] = best_degree;
  n = best_degree;
}

void SolveNormalSystem(std::int32_t& nr, std::int32_t& nc, const arrayss& A, arraydd& X) {
  const std::int32_t rows = std::max<std::int32_t>(nr, 0), cols = std::max<std::int32_t>(nc, 0);
  if (X.size() < static_cast<std::size_t>(std::max(rows, cols) + 1)) X.resize(std::max(rows, cols) + 1);
  std::fill_n(X.begin(), cols + 1, 0.0L);
  if (rows == 0 || cols == 0) return;

  arrayss W(rows + 1, cols + 1);
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) W[i][j] = A[i][j];

  // Keeps the right-hand side from becoming a pivot column: a 3 by 3 system stops at column 2, a 2
  // by 3 system also at 2.
  const std::int32_t lim = rows < cols ? rows : cols - 1;
  std::int32_t r = 1, c = 0;
  for (;;) {
    if (++c > lim) break;
    // The first nonzero entry serves as pivot whatever its size, so this relies on the elimination
    // below turning rounding noise into exact zeros.
    if (W[r][c] == 0) {
      std::int32_t found = 0;
      for (std::int32_t i = r; i <= rows; ++i)
        if (W[i][c] != 0) {
          found = i;
          break;
        }
      // No pivot here: the column advances while r stays, so the same row is tried on the next
      // column.
      if (found == 0) continue;
      for (std::int32_t j = 1; j <= cols; ++j) std::swap(W[r][j], W[found][j]);
    }
    const long double p = W[r][c];
    for (std::int32_t j = 1; j <= cols; ++j) {
      // A zero bound of 0 turns that test off, since a small quotient is a real value and not
      // cancellation noise. The pivot itself becomes exactly 1.
      W[r][j] = SnapZeroOne((1 / p) * W[r][j], 0.0L, kSolveTolerance);
    }
    for (std::int32_t i = 1; i <= rows; ++i) {
      if (i == r) continue;
      // Saved before the inner loop, which overwrites W[i][c] on its way through the row.
      const long double f = W[i][c];
      for (std::int32_t j = 1; j <= cols; ++j) W[i][j] = SnappedSum(W[i][j], -(f * W[r][j]), kSolveTolerance);
    }
    ++r;
    if (r > rows || c >= lim) break;
  }
  for (std::int32_t i = 1; i <= rows; ++i) X[i] = W[i][cols];
}

bool PolyFitThroughPoint(std::int32_t& n, std::int32_t& m, arrayss& D, double /*X0*/, double Y0, arraydd& C) {
  const std::int32_t points = std::max<std::int32_t>(n, 0), degree = std::max<std::int32_t>(m, 0);
  const std::size_t need_rows = static_cast<std::size_t>(std::max(points, degree) + 1);
  const std::size_t need_cols = static_cast<std::size_t>(degree + 2);
  if (D.rows() < need_rows || D.cols() < need_cols)
    D.SetLength(std::max(D.rows(), need_rows), std::max(D.cols(), need_cols));
  if (C.size() < need_cols) C.resize(need_cols, 0.0L);

  // The fit itself: y - Y0 against u, u^2, .., u^m (u = x - X0) by QR, the
  // powers taken of u / max|u| so that none of them is negligible next to
  // another; their coefficients then only need the powers of that scale.
  const std::size_t rows = static_cast<std::size_t>(points);
  long double scale = 0;
  std::vector<long double> distinct;
  for (std::int32_t i = 1; i <= points; ++i) {
    scale = std::max(scale, std::fabs(D[i][1]));
    if (D[i][1] != 0) distinct.push_back(D[i][1]);
  }
  std::sort(distinct.begin(), distinct.end());
  // Points at u = 0 are left out because every power of u vanishes there and they say nothing
  // about the coefficients. For u = -1, 0, 2, 2 the count is 2, enough for degree 2 but not 3.
  const std::int32_t informative =
      static_cast<std::int32_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
  bool supported = degree >= 1 && informative >= degree;
  std::vector<long double> coefficients;
  if (supported) {
    HouseholderLeastSquares qr(degree + 1);
    std::vector<long double> block(rows * (degree + 1)), v(rows);
    for (std::size_t i = 0; i < rows; ++i) {
      // scale is above 0 here, since supported requires at least one nonzero u.
      v[i] = D[i + 1][1] / scale;
      // The right-hand side is the last column of the block, after the degree columns of powers.
      block[rows * degree + i] = D[i + 1][2] - static_cast<long double>(Y0);
    }
    PowerColumns(v.data(), points, 1, degree, block.data(), rows);
    qr.AddRows(block.data(), rows, rows);
    supported = qr.Independent() == degree;
    if (supported) {
      coefficients = qr.Solve(degree - 1);
      long double power = 1;
      // Turns coefficients of (u / scale)^k into those of u^k: with scale 10, a 5 on the square
      // becomes 0.05. One power or coefficient out of range rejects the whole fit.
      for (std::int32_t k = 0; k < degree; ++k) {
        power *= scale;
        coefficients[k] /= power;
        supported = supported && std::isfinite(power) && power != 0 && std::isfinite(coefficients[k]);
      }
    }
  }

  // The normal system of the fit in rows 1..m of D, as callers may read it:
  // S[k] = sum of u^k, T[k] = sum of y u^k, N[a][b] = S[a + b],
  // N[a][m + 1] = T[a] - Y0 S[a]; every other row cleared.
  std::vector<long double> S(2 * degree + 1, 0.0L), T(2 * degree + 1, 0.0L);
  std::vector<long double> power(points + 1, 1.0L);
  // The sums run to 2m because N[m][m] needs S[2m]. They read D, so they must finish before it is
  // cleared below.
  for (std::int32_t k = 1; k <= 2 * degree; ++k) {
    for (std::int32_t i = 1; i <= points; ++i) {
      power[i] *= D[i][1];
      S[k] += power[i];
      T[k] += D[i][2] * power[i];
    }
  }
  for (std::int32_t i = 1; i <= points; ++i)
    for (std::int32_t j = 1; j <= degree + 1; ++j) D[i][j] = 0;
  for (std::int32_t a = 1; a <= degree; ++a) {
    for (std::int32_t b = 1; b <= degree; ++b) D[a][b] = S[a + b];
    // Equals the sum of (y - Y0) u^a, the right-hand side for the shifted values.
    D[a][degree + 1] = T[a] - static_cast<long double>(Y0) * S[a];
  }
  // D and n are overwritten even when the fit is then refused.
  n = degree + 1;

  // Clearing first leaves zeros on failure, and keeps C[0] at 0 on success: the constant Y0 is not
  // part of C.
  std::fill_n(C.begin(), need_cols, 0.0L);
  if (!supported) return false;
  for (std::int32_t k = 1; k <= degree; ++k) C[k] = coefficients[k - 1];
  return true;
}

}  // namespace numora
