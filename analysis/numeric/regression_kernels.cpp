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

// The observations column by column: x[0] is the column of ones, x[1..m] the
// independent variables, y the dependent one; each holds n values from 0.
struct Columns {
  std::int32_t n = 0;
  std::vector<const long double*> x;
  const long double* y = nullptr;
};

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

// Sum over k of a[k] * b[k], in order, snapping after every addition.
long double SnappedDot(const long double* a, const long double* b, std::int32_t n, long double tol) {
  long double s = 0;
  for (std::int32_t k = 0; k < n; ++k) s = Snap(s + a[k] * b[k], tol);
  return s;
}

// Four sums of that kind over the same column a, in one pass.
void SnappedDot4(const long double* a, const long double* const b[4], std::int32_t n, long double tol,
                 long double out[4]) {
  long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  const long double *b0 = b[0], *b1 = b[1], *b2 = b[2], *b3 = b[3];
  for (std::int32_t k = 0; k < n; ++k) {
    const long double v = a[k];
    s0 = Snap(s0 + v * b0[k], tol);
    s1 = Snap(s1 + v * b1[k], tol);
    s2 = Snap(s2 + v * b2[k], tol);
    s3 = Snap(s3 + v * b3[k], tol);
  }
  out[0] = s0;
  out[1] = s1;
  out[2] = s2;
  out[3] = s3;
}

// Entries M[r][c] = sum over k of W[k][c] * W[k][r]. Each entry is its own
// chain of additions over k = 1..n, so the entries are independent of the
// order they are computed in; M[r][c] and M[c][r] add the same products and
// are equal, so the lower triangle is copied from the upper one.
void AccumulateNormal(const Columns& cols, NormalMatrix& M, long double tol) {
  const std::int32_t m = M.m(), n = cols.n;
  // Column c pairs with rows r = 0..c (and column m + 1, the y column, with
  // every row): four rows at a time share the pass over column c.
  for (std::int32_t c = 0; c <= m + 1; ++c) {
    const long double* a = c <= m ? cols.x[c] : cols.y;
    const std::int32_t last = std::min(c, m);
    std::int32_t r = 0;
    for (; r + 3 <= last; r += 4) {
      const long double* b[4] = {cols.x[r], cols.x[r + 1], cols.x[r + 2], cols.x[r + 3]};
      long double s[4];
      SnappedDot4(a, b, n, tol, s);
      for (int q = 0; q < 4; ++q) M[r + q][c] = s[q];
    }
    for (; r <= last; ++r) M[r][c] = SnappedDot(a, cols.x[r], n, tol);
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

// Coefficients from the reduced M, then the fitted values and the statistics.
void FillResult(const Columns& cols, NormalMatrix& M, long double tol, arraydd& R) {
  const std::int32_t m = M.m(), n = cols.n;
  if (R.size() < static_cast<std::size_t>(m + 10)) R.resize(m + 10, 0.0L);
  for (std::int32_t j = 0; j <= m; ++j) R[j] = M[j][m + 1];

  std::vector<long double> fit(static_cast<std::size_t>(std::max(n, 1)), 0.0L);
  for (std::int32_t j = 0; j <= m; ++j) {
    const long double b = M[j][m + 1];
    const long double* x = cols.x[j];
    for (std::int32_t k = 0; k < n; ++k) fit[k] = Snap(fit[k] + x[k] * b, tol);
  }

  const long double* y = cols.y;
  long double ymean = 0;
  for (std::int32_t k = 0; k < n; ++k) ymean += y[k];
  if (n != 0) ymean /= n;

  long double sse = 0, ssr = 0, sst = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    sse += (y[k] - fit[k]) * (y[k] - fit[k]);
    ssr += (fit[k] - ymean) * (fit[k] - ymean);
    sst += (y[k] - ymean) * (y[k] - ymean);
  }
  long double syf = 0, syy = 0, sff = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    syf += (y[k] - ymean) * (fit[k] - ymean);
    syy += (y[k] - ymean) * (y[k] - ymean);
    sff += (fit[k] - ymean) * (fit[k] - ymean);
  }
  long double sse_again = 0;
  for (std::int32_t k = 0; k < n; ++k) sse_again += (y[k] - fit[k]) * (y[k] - fit[k]);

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
  // The observations column by column, contiguous for the long sums.
  std::vector<long double> data(static_cast<std::size_t>(m + 2) * std::max(n, 1));
  const auto column = [&](std::int32_t j) { return data.data() + static_cast<std::size_t>(j) * n; };
  for (std::int32_t k = 0; k < n; ++k) column(0)[k] = 1;
  for (std::int32_t k = 0; k < n; ++k) {
    const long double* row = A[k + 1];
    for (std::int32_t j = 1; j <= m + 1; ++j) column(j)[k] = row[j];
  }
  Columns cols;
  cols.n = n;
  for (std::int32_t j = 0; j <= m; ++j) cols.x.push_back(column(j));
  cols.y = column(m + 1);

  NormalMatrix M(m);
  AccumulateNormal(cols, M, tol);
  ReduceNormal(M, tol);
  FillResult(cols, M, tol, R);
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

  // Every degree's design matrix holds the same powers x^0..x^d (each the
  // previous power times x) and the same y, so every entry of its normal
  // matrix is the same sum for each degree: the sums are formed once for the
  // highest degree and each degree takes its leading block.
  std::vector<long double> data(static_cast<std::size_t>(std::max(top, 0) + 2) * std::max(points, 1));
  const auto column = [&](std::int32_t j) { return data.data() + static_cast<std::size_t>(j) * points; };
  Columns all;
  all.n = points;
  for (std::int32_t k = 0; k < points; ++k) column(0)[k] = 1;
  for (std::int32_t d = 1; d <= top; ++d)
    for (std::int32_t k = 0; k < points; ++k) column(d)[k] = column(d - 1)[k] * X[k + 1];
  long double* y = column(std::max(top, 0) + 1);
  for (std::int32_t k = 0; k < points; ++k) y[k] = Y[k + 1];
  for (std::int32_t j = 0; j <= top; ++j) all.x.push_back(column(j));
  all.y = y;

  std::int32_t best_degree = 1;
  if (top >= 1) {
    NormalMatrix sums(top);
    AccumulateNormal(all, sums, kPolyTolerance);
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
      Columns cols;
      cols.n = points;
      cols.x.assign(all.x.begin(), all.x.begin() + d + 1);
      cols.y = y;
      FillResult(cols, M, kPolyTolerance, R);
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
