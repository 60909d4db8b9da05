#include "analysis/numeric/regression_kernels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace numora {

namespace {

constexpr long double kCoreTolerance = 1e-15L;
constexpr long double kPolyTolerance = 1e-12L;
constexpr long double kSolveTolerance = 1e-12L;

// A value within tol of 0 becomes 0, then one within tol of 1 becomes 1.
inline long double Snap(long double v, long double tol) {
  if (std::fabs(v) < tol) v = 0;
  if (std::fabs(v - 1) < tol) v = 1;
  return v;
}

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

// Continues s with a[k] * b[k] for k = 0..count-1, in order, snapping after
// every addition.
long double SnappedDot(long double s, const long double* a, const long double* b, std::int32_t count,
                       long double tol) {
  for (std::int32_t k = 0; k < count; ++k) s = Snap(s + a[k] * b[k], tol);
  return s;
}

// Four sums of that kind over the same column a, in one pass.
void SnappedDot4(long double s[4], const long double* a, const long double* const b[4], std::int32_t count,
                 long double tol) {
  long double s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
  const long double *b0 = b[0], *b1 = b[1], *b2 = b[2], *b3 = b[3];
  for (std::int32_t k = 0; k < count; ++k) {
    const long double v = a[k];
    s0 = Snap(s0 + v * b0[k], tol);
    s1 = Snap(s1 + v * b1[k], tol);
    s2 = Snap(s2 + v * b2[k], tol);
    s3 = Snap(s3 + v * b3[k], tol);
  }
  s[0] = s0;
  s[1] = s1;
  s[2] = s2;
  s[3] = s3;
}

// Rows of observations come from a source: row(k, out) writes observation
// k (1..n) as out[0] = 1, out[1..m] = the x values, out[m+1] = y.
constexpr std::int32_t kBlockRows = 256;

// Entries M[r][c] = sum over k of W[k][c] * W[k][r]. Each entry is its own
// chain of additions over k = 1..n; the chains are carried block by block
// of rows (held column by column, in cache), which keeps every chain's order.
// M[r][c] and M[c][r] add the same products and are equal, so the lower
// triangle is copied from the upper one.
template <class RowSource>
void AccumulateNormal(const RowSource& row, std::int32_t n, NormalMatrix& M, long double tol) {
  const std::int32_t m = M.m();
  std::vector<long double> block(static_cast<std::size_t>(m + 2) * kBlockRows);
  std::vector<long double> values(m + 2);
  const auto column = [&](std::int32_t j) { return block.data() + static_cast<std::size_t>(j) * kBlockRows; };
  for (std::int32_t first = 1; first <= n; first += kBlockRows) {
    const std::int32_t count = std::min(kBlockRows, n - first + 1);
    for (std::int32_t k = 0; k < count; ++k) {
      row(first + k, values.data());
      for (std::int32_t j = 0; j <= m + 1; ++j) column(j)[k] = values[j];
    }
    // Column c pairs with rows r = 0..c (and column m + 1, the y column,
    // with every row): four rows at a time share the pass over column c.
    for (std::int32_t c = 0; c <= m + 1; ++c) {
      const long double* a = column(c);
      const std::int32_t last = std::min(c, m);
      std::int32_t r = 0;
      for (; r + 3 <= last; r += 4) {
        const long double* b[4] = {column(r), column(r + 1), column(r + 2), column(r + 3)};
        long double s[4] = {M[r][c], M[r + 1][c], M[r + 2][c], M[r + 3][c]};
        SnappedDot4(s, a, b, count, tol);
        for (int q = 0; q < 4; ++q) M[r + q][c] = s[q];
      }
      for (; r <= last; ++r) M[r][c] = SnappedDot(M[r][c], a, column(r), count, tol);
    }
  }
  for (std::int32_t c = 0; c <= m; ++c)
    for (std::int32_t r = c + 1; r <= m; ++r) M[r][c] = M[c][r];
}

// Gauss-Jordan reduction of M in place: the first non-zero element of each
// row is the pivot (no search for the largest); a row whose remaining
// columns are all 0 is skipped.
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
      for (std::int32_t j = 0; j <= m + 1; ++j) row[j] = Snap(row[j] - pivot_row[j] * f, tol);
    }
  }
}

// Coefficients from the reduced M, then the fitted values and the
// statistics. The passes of the statistics are fused into one: each sum
// still adds its terms in the order of k.
template <class RowSource, class YSource>
void FillResult(const RowSource& row, const YSource& y_of, std::int32_t n, NormalMatrix& M, long double tol,
                arraydd& R) {
  const std::int32_t m = M.m();
  if (R.size() < static_cast<std::size_t>(m + 10)) R.resize(m + 10, 0.0L);
  for (std::int32_t j = 0; j <= m; ++j) R[j] = M[j][m + 1];

  std::vector<long double> values(m + 2);
  long double ymean = 0;
  for (std::int32_t k = 1; k <= n; ++k) ymean += y_of(k);
  if (n != 0) ymean /= n;

  long double sse = 0, ssr = 0, sst = 0, syf = 0, syy = 0, sff = 0, sse_again = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    row(k, values.data());
    long double fit = 0;
    for (std::int32_t j = 0; j <= m; ++j) fit = Snap(fit + values[j] * M[j][m + 1], tol);
    const long double y = values[m + 1];
    sse += (y - fit) * (y - fit);
    ssr += (fit - ymean) * (fit - ymean);
    sst += (y - ymean) * (y - ymean);
    syf += (y - ymean) * (fit - ymean);
    syy += (y - ymean) * (y - ymean);
    sff += (fit - ymean) * (fit - ymean);
    sse_again += (y - fit) * (y - fit);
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
  const auto row = [&A, m](std::int32_t k, long double* out) {
    const long double* a = A[k];
    out[0] = 1;
    for (std::int32_t j = 1; j <= m + 1; ++j) out[j] = a[j];
  };
  NormalMatrix M(m);
  AccumulateNormal(row, n, M, tol);
  ReduceNormal(M, tol);
  FillResult(
      row, [&A, m](std::int32_t k) { return A[k][m + 1]; }, n, M, tol, R);
}

}  // namespace

void RegressionCore(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R) {
  Regression(n, m, A, R, kCoreTolerance);
}

void RegressionCorePoly(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R) {
  Regression(n, m, A, R, kPolyTolerance);
}

void LeastSquaresFitDriver(std::int32_t& n, arraydd& Y, arraydd& X) {
  const std::int32_t points = std::max<std::int32_t>(n, 0);
  // A degree of n or more leaves the normal system singular, and its
  // "criterion" is rounding noise.
  const std::int32_t top = std::min(kMaxFitDegree, points - 1);

  std::int32_t best_degree = 1;
  if (top >= 1) {
    // Every degree's design matrix holds the same powers x^0..x^d (each the
    // previous power times x) and the same y, so every entry of its normal
    // matrix is the same sum for each degree: the sums are formed once for
    // the highest degree and each degree takes its leading block.
    const auto powers = [&X, &Y](std::int32_t d) {
      return [&X, &Y, d](std::int32_t k, long double* out) {
        out[0] = 1;
        for (std::int32_t j = 1; j <= d; ++j) out[j] = out[j - 1] * X[k];
        out[d + 1] = Y[k];
      };
    };
    NormalMatrix sums(top);
    AccumulateNormal(powers(top), points, sums, kPolyTolerance);
    long double best = -3e38L;
    best_degree = 0;
    arraydd R(top + 10, 0.0L);
    for (std::int32_t d = 1; d <= top; ++d) {
      NormalMatrix M(d);
      for (std::int32_t r = 0; r <= d; ++r) {
        for (std::int32_t c = 0; c <= d; ++c) M[r][c] = sums[r][c];
        M[r][d + 1] = sums[r][top + 1];
      }
      ReduceNormal(M, kPolyTolerance);
      FillResult(
          powers(d), [&Y](std::int32_t k) { return Y[k]; }, points, M, kPolyTolerance, R);
      const long double criterion = R[d + kRegMultipleR];
      if (criterion > best) {
        best = criterion;
        best_degree = d;
      }
    }
  }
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
      W[r][j] = (1 / p) * W[r][j];
      if (std::fabs(W[r][j] - 1) < kSolveTolerance) W[r][j] = 1;
    }
    for (std::int32_t i = 1; i <= rows; ++i) {
      if (i == r) continue;
      const long double f = W[i][c];
      for (std::int32_t j = 1; j <= cols; ++j) W[i][j] = Snap(W[i][j] - f * W[r][j], kSolveTolerance);
    }
    ++r;
    if (r > rows || c >= lim) break;
  }
  for (std::int32_t i = 1; i <= rows; ++i) X[i] = W[i][cols];
}

void PolyFitThroughPoint(std::int32_t& n, std::int32_t& m, arrayss& D, double /*X0*/, double Y0, arraydd& C) {
  const std::int32_t points = std::max<std::int32_t>(n, 0), degree = std::max<std::int32_t>(m, 0);
  const std::size_t need_rows = static_cast<std::size_t>(std::max(points, degree) + 1);
  const std::size_t need_cols = static_cast<std::size_t>(degree + 2);
  if (D.rows() < need_rows || D.cols() < need_cols)
    D.SetLength(std::max(D.rows(), need_rows), std::max(D.cols(), need_cols));
  if (C.size() < need_cols) C.resize(need_cols, 0.0L);

  // S[k] = sum of x^k, T[k] = sum of y x^k, k = 1..2m, from running powers.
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
  std::int32_t nr = degree, nc = n;
  SolveNormalSystem(nr, nc, D, C);
  C[0] = 0;
  C[degree + 1] = 0;
}

}  // namespace numora
