#include "analysis/numeric/regression_kernels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/numeric/householder_least_squares.h"
#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

constexpr long double kCoreTolerance = 1e-15L;
constexpr long double kPolyTolerance = 1e-12L;
constexpr long double kSolveTolerance = 1e-12L;

// Residuals below this fraction of the values count as an exact fit.
constexpr long double kExactFitTolerance = 1e-15L;

// The normal matrix, rows 0..m, columns 0..m+1 (column m+1 is X'y).
class NormalMatrix {
 public:
  explicit NormalMatrix(std::int32_t m) : m_(m), a_(static_cast<std::size_t>(m + 1) * (m + 2), 0.0L) {}
  long double* operator[](std::int32_t r) { return a_.data() + static_cast<std::size_t>(r) * (m_ + 2); }
  std::int32_t m() const { return m_; }

  void SwapRows(std::int32_t i, std::int32_t j) {
    std::swap_ranges((*this)[i], (*this)[i] + (m_ + 2), (*this)[j]);
  }

 private:
  std::int32_t m_;
  std::vector<long double> a_;
};

// Continues s with a[k] * b[k] for k = 0..count-1, in order, snapping each
// partial sum against its two terms.
long double SnappedDot(long double s, const long double* a, const long double* b, std::int32_t count,
                       long double tol) {
  for (std::int32_t k = 0; k < count; ++k) s = SnappedSum(s, a[k] * b[k], tol);
  return s;
}

// Four sums of that kind over the same column a, in one pass.
void SnappedDot4(long double s[4], const long double* a, const long double* const b[4], std::int32_t count,
                 long double tol) {
  long double s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
  const long double *b0 = b[0], *b1 = b[1], *b2 = b[2], *b3 = b[3];
  for (std::int32_t k = 0; k < count; ++k) {
    const long double v = a[k];
    s0 = SnappedSum(s0, v * b0[k], tol);
    s1 = SnappedSum(s1, v * b1[k], tol);
    s2 = SnappedSum(s2, v * b2[k], tol);
    s3 = SnappedSum(s3, v * b3[k], tol);
  }
  s[0] = s0;
  s[1] = s1;
  s[2] = s2;
  s[3] = s3;
}

// The observations with every column centred on its mean: x_j - mean(x_j)
// for j = 1..m and y - mean(y) in column m + 1. Centred columns keep the
// cross products free of the cancellation that data far from 0 (years,
// readings around 1e8) would cause in raw sums.
class CentredData {
 public:
  CentredData(const arrayss& A, std::int32_t n, std::int32_t m) : A_(A), n_(n), m_(m), mean_(m + 2, 0.0L) {
    for (std::int32_t k = 1; k <= n; ++k)
      for (std::int32_t j = 1; j <= m + 1; ++j) mean_[j] += A[k][j];
    if (n != 0)
      for (std::int32_t j = 1; j <= m + 1; ++j) mean_[j] /= n;
  }

  // Observation k (1..n): out[0] = 1, out[1..m+1] the centred values.
  void Row(std::int32_t k, long double* out) const {
    const long double* a = A_[k];
    out[0] = 1;
    for (std::int32_t j = 1; j <= m_ + 1; ++j) out[j] = a[j] - mean_[j];
  }
  long double Mean(std::int32_t j) const { return mean_[j]; }
  long double Y(std::int32_t k) const { return A_[k][m_ + 1]; }
  std::int32_t n() const { return n_; }

 private:
  const arrayss& A_;
  std::int32_t n_, m_;
  std::vector<long double> mean_;
};

constexpr std::int32_t kBlockRows = 256;

// Entries M[r][c] = sum over k of W[k][c] * W[k][r] of the centred columns
// c, r = 1..m+1. Each entry is its own chain of additions over k = 1..n;
// the chains are carried block by block of rows (held column by column, in
// cache), which keeps every chain's order. M[r][c] and M[c][r] add the same
// products and are equal, so the lower triangle is copied from the upper
// one. The centred columns sum to 0, so row and column 0 (the intercept)
// hold only M[0][0] = n.
void AccumulateNormal(const CentredData& data, NormalMatrix& M, long double tol) {
  const std::int32_t m = M.m(), n = data.n();
  std::vector<long double> block(static_cast<std::size_t>(m + 2) * kBlockRows);
  std::vector<long double> values(m + 2);
  const auto column = [&](std::int32_t j) { return block.data() + static_cast<std::size_t>(j) * kBlockRows; };
  for (std::int32_t first = 1; first <= n; first += kBlockRows) {
    const std::int32_t count = std::min(kBlockRows, n - first + 1);
    for (std::int32_t k = 0; k < count; ++k) {
      data.Row(first + k, values.data());
      for (std::int32_t j = 1; j <= m + 1; ++j) column(j)[k] = values[j];
    }
    // Column c pairs with rows r = 1..c (and column m + 1, the y column,
    // with every row): four rows at a time share the pass over column c.
    for (std::int32_t c = 1; c <= m + 1; ++c) {
      const long double* a = column(c);
      const std::int32_t last = std::min(c, m);
      std::int32_t r = 1;
      for (; r + 3 <= last; r += 4) {
        const long double* b[4] = {column(r), column(r + 1), column(r + 2), column(r + 3)};
        long double s[4] = {M[r][c], M[r + 1][c], M[r + 2][c], M[r + 3][c]};
        SnappedDot4(s, a, b, count, tol);
        for (int q = 0; q < 4; ++q) M[r + q][c] = s[q];
      }
      for (; r <= last; ++r) M[r][c] = SnappedDot(M[r][c], a, column(r), count, tol);
    }
  }
  for (std::int32_t c = 1; c <= m; ++c)
    for (std::int32_t r = c + 1; r <= m; ++r) M[r][c] = M[c][r];
  M[0][0] = n;
}

// Gauss-Jordan reduction of M in place: the first non-zero element of each
// row is the pivot (no search for the largest); a row whose remaining
// columns are all 0 is skipped. Every updated element is snapped against
// the two terms of its update.
void ReduceNormal(NormalMatrix& M, long double tol) {
  const std::int32_t m = M.m();
  for (std::int32_t i = 0; i <= m; ++i) {
    std::int32_t col = i;
    bool skip = false;
    while (M[i][col] == 0) {
      std::int32_t found = -1;
      for (std::int32_t j = i; j <= m; ++j)
        if (M[j][col] != 0) {
          found = j;
          break;
        }
      if (found >= 0) {
        M.SwapRows(i, found);
        break;
      }
      if (++col > m) {
        skip = true;
        break;
      }
    }
    if (skip) continue;
    const long double p = 1 / M[i][col];
    long double* pivot_row = M[i];
    for (std::int32_t j = 0; j <= m + 1; ++j) pivot_row[j] *= p;
    for (std::int32_t r = 0; r <= m; ++r) {
      if (r == i) continue;
      long double* row = M[r];
      const long double f = row[col];
      for (std::int32_t j = 0; j <= m + 1; ++j) row[j] = SnappedSum(row[j], -(pivot_row[j] * f), tol);
    }
  }
}

// Coefficients from the reduced M (the intercept from the means), then the
// fitted values and the statistics. The passes of the statistics are fused
// into one: each sum still adds its terms in the order of k.
void FillResult(const CentredData& data, NormalMatrix& M, long double tol, arraydd& R) {
  const std::int32_t m = M.m(), n = data.n();
  if (R.size() < static_cast<std::size_t>(m + 10)) R.resize(m + 10, 0.0L);
  long double intercept = data.Mean(m + 1);
  for (std::int32_t j = 1; j <= m; ++j) {
    R[j] = M[j][m + 1];
    intercept = SnappedSum(intercept, -(R[j] * data.Mean(j)), tol);
  }
  R[0] = intercept;

  std::vector<long double> values(m + 2);
  const long double ymean = data.Mean(m + 1);
  long double sse = 0, ssr = 0, sst = 0, syf = 0, syy = 0, sff = 0, sse_again = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    data.Row(k, values.data());
    // The fitted value's distance from the mean of y, then the value itself.
    long double lift = 0;
    for (std::int32_t j = 1; j <= m; ++j) lift = SnappedSum(lift, values[j] * R[j], tol);
    const long double fit = SnappedSum(ymean, lift, tol);
    const long double y = data.Y(k);
    const long double e = SnappedSum(y, -fit, tol), g = values[m + 1];
    sse += e * e;
    ssr += lift * lift;
    sst += g * g;
    syf += g * lift;
    syy += g * g;
    sff += lift * lift;
    sse_again += e * e;
  }

  long double multiple_r = 0, correlation = 0;
  if (ssr + sse != 0) multiple_r = std::sqrt(ssr / (ssr + sse));
  if (syy * sff != 0) correlation = syf / std::sqrt(syy * sff);
  const long double deviation = m - 2 > 0 ? std::sqrt(sse_again / (m - 2)) : sse_again;

  R[m + kRegSse] = sse;
  R[m + kRegSsr] = ssr;
  R[m + kRegSst] = sst;
  R[m + kRegSseAgain] = sse;
  R[m + kRegSsrPlusSse] = ssr + sse;
  R[m + kRegMultipleR] = multiple_r;
  R[m + kRegCorrelation] = correlation;
  R[m + kRegZero] = 0;
  R[m + kRegDeviation] = deviation;
}

void Regression(std::int32_t n, std::int32_t m, const arrayss& A, arraydd& R, long double tol) {
  n = std::max<std::int32_t>(n, 0);
  m = std::max<std::int32_t>(m, 0);
  const CentredData data(A, n, m);
  NormalMatrix M(m);
  AccumulateNormal(data, M, tol);
  ReduceNormal(M, tol);
  FillResult(data, M, tol, R);
}

// Schwarz's criterion with McQuarrie's small-sample correction for a
// polynomial of degree d (k = d + 1 coefficients) on n points; lower is
// better. Defined for n - k - 2 > 0.
long double CorrectedBic(long double sse, std::int32_t n, std::int32_t d) {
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
  const long double exact = kExactFitTolerance * kExactFitTolerance * total;
  std::vector<std::pair<long double, std::int32_t>> ranked;
  for (std::int32_t d = 1; d <= std::min(top, n - 2); ++d) {
    if (fit.Sse(d) <= exact) {
      ranked.emplace_back(-std::numeric_limits<long double>::infinity(), d);
      break;
    }
  }
  if (ranked.empty())
    for (std::int32_t d = 1; d <= top && n - (d + 1) - 2 > 0; ++d)
      ranked.emplace_back(CorrectedBic(fit.Sse(d), n, d), d);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  arraydd scratch;
  for (const auto& [criterion, d] : ranked)
    if (fit.Fit(d, scratch)) return d;
  return 1;
}

void RegressionCore(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R) {
  Regression(n, m, A, R, kCoreTolerance);
}

void RegressionCorePoly(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R) {
  Regression(n, m, A, R, kPolyTolerance);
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

  const std::int32_t lim = rows < cols ? rows : cols - 1;
  std::int32_t r = 1, c = 0;
  for (;;) {
    if (++c > lim) break;
    if (W[r][c] == 0) {
      std::int32_t found = 0;
      for (std::int32_t i = r; i <= rows; ++i)
        if (W[i][c] != 0) {
          found = i;
          break;
        }
      if (found == 0) continue;
      for (std::int32_t j = 1; j <= cols; ++j) std::swap(W[r][j], W[found][j]);
    }
    const long double p = W[r][c];
    for (std::int32_t j = 1; j <= cols; ++j) {
      W[r][j] = SnapZeroOne((1 / p) * W[r][j], 0.0L, kSolveTolerance);
    }
    for (std::int32_t i = 1; i <= rows; ++i) {
      if (i == r) continue;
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
  const std::int32_t informative =
      static_cast<std::int32_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
  bool supported = degree >= 1 && informative >= degree;
  std::vector<long double> coefficients;
  if (supported) {
    HouseholderLeastSquares qr(degree + 1);
    std::vector<long double> block(rows * (degree + 1)), v(rows);
    for (std::size_t i = 0; i < rows; ++i) {
      v[i] = D[i + 1][1] / scale;
      block[rows * degree + i] = D[i + 1][2] - static_cast<long double>(Y0);
    }
    PowerColumns(v.data(), points, 1, degree, block.data(), rows);
    qr.AddRows(block.data(), rows, rows);
    supported = qr.Independent() == degree;
    if (supported) {
      coefficients = qr.Solve(degree - 1);
      long double power = 1;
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
    D[a][degree + 1] = T[a] - static_cast<long double>(Y0) * S[a];
  }
  n = degree + 1;

  std::fill_n(C.begin(), need_cols, 0.0L);
  if (!supported) return false;
  for (std::int32_t k = 1; k <= degree; ++k) C[k] = coefficients[k - 1];
  return true;
}

}  // namespace numora
