#include "computewin/numeric/least_squares.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace numora {
namespace {

// Turns column k of A (rows k..m) into the unit vector v of the reflection
// H = I - 2 v v^T that maps it onto f e_k, copies v into v[k..m] and returns
// true; returns false when the column is zero or negligible.
bool MakeReflector(int m, int k, arrayss& A, std::vector<long double>& v, long double& f) {
  long double a = 0.0L;
  for (int i = k; i <= m; ++i) a = std::max(a, std::fabs(A[i][k]));
  if (a == 0.0L) return false;  // a zero column: nothing to divide by
  long double sigma = 0.0L;
  for (int i = k; i <= m; ++i) {
    const long double q = A[i][k] / a;
    sigma += q * q;
  }
  const long double norm = a * std::sqrt(sigma);
  f = A[k][k] > 0.0L ? -norm : norm;
  if (1.0L + std::fabs(f) == 1.0L) return false;
  const long double u = std::sqrt(2.0L * f * (f - A[k][k]));
  A[k][k] = (A[k][k] - f) / u;
  for (int i = k + 1; i <= m; ++i) A[i][k] = A[i][k] / u;
  for (int i = k; i <= m; ++i) v[i] = A[i][k];
  return true;
}

// Applies H = I - 2 v v^T (v on rows k..m) to the columns from..to of M.
// Each column's dot product is summed over i = k..m in order; the rows are
// walked one after the other to keep the access contiguous.
void ReflectColumns(int m, int k, const std::vector<long double>& v, arrayss& M, int from, int to,
                    std::vector<long double>& t) {
  if (from > to) return;
  std::fill(t.begin() + from, t.begin() + to + 1, 0.0L);
  for (int i = k; i <= m; ++i) {
    const long double vi = v[i];
    const long double* row = M[i];
    for (int j = from; j <= to; ++j) t[j] += row[j] * vi;
  }
  for (int j = from; j <= to; ++j) t[j] = 2.0L * t[j];
  for (int i = k; i <= m; ++i) {
    const long double vi = v[i];
    long double* row = M[i];
    for (int j = from; j <= to; ++j) row[j] = row[j] - t[j] * vi;
  }
}

// Puts f on the diagonal of column k and clears the rest of the column.
void FinishColumn(int m, int k, arrayss& A, long double f) {
  A[k][k] = f;
  for (int i = k + 1; i <= m; ++i) A[i][k] = 0.0L;
}

int ReflectionCount(int m, int n) { return m == n ? m - 1 : n; }

// Euclidean norms of the columns 1..n of A; column j's norm is the scale
// against which R[j][j] counts as negligible.
std::vector<long double> ColumnNorms(int m, int n, const arrayss& A) {
  std::vector<long double> norms(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) {
    long double sum = 0.0L;
    for (int i = 1; i <= m; ++i) sum += A[i][j] * A[i][j];
    norms[j] = std::sqrt(sum);
  }
  return norms;
}

// Tall systems: R and Q^T b by applying each reflection to b as it is made.
bool ReduceTall(int m, int n, arrayss& A, std::vector<long double>& c) {
  std::vector<long double> v(static_cast<std::size_t>(m) + 1), t(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    long double f;
    if (!MakeReflector(m, k, A, v, f)) return false;
    long double dot = 0.0L;
    for (int i = k; i <= m; ++i) dot += c[i] * v[i];
    dot = 2.0L * dot;
    for (int i = k; i <= m; ++i) c[i] = c[i] - dot * v[i];
    ReflectColumns(m, k, v, A, k + 1, n, t);
    FinishColumn(m, k, A, f);
  }
  return true;
}

}  // namespace

int HouseholderQR(int m, int n, arrayss& A, arrayss& Q) {
  if (m < n) return -1;
  const std::size_t side = static_cast<std::size_t>(m) + 1;
  if (Q.rows() < side || Q.cols() < side) Q.SetLength(std::max(Q.rows(), side), std::max(Q.cols(), side));
  for (int i = 1; i <= m; ++i) {
    std::fill(Q[i] + 1, Q[i] + m + 1, 0.0L);
    Q[i][i] = 1.0L;
  }
  std::vector<long double> v(side), t(side);
  const int s = ReflectionCount(m, n);
  for (int k = 1; k <= s; ++k) {
    long double f;
    if (!MakeReflector(m, k, A, v, f)) return -1;
    ReflectColumns(m, k, v, Q, 1, m, t);
    ReflectColumns(m, k, v, A, k + 1, n, t);
    FinishColumn(m, k, A, f);
  }
  for (int i = 1; i <= m; ++i)
    for (int j = i + 1; j <= m; ++j) std::swap(Q[i][j], Q[j][i]);
  return 1;
}

int LeastSquaresSolve(int m, int n, arrayss& A, arrayss& Q, arraydd& b) {
  if (m < n || n < 1) return -1;
  const std::vector<long double> norms = ColumnNorms(m, n, A);
  std::vector<long double> c(static_cast<std::size_t>(m) + 1);
  if (m > n) {
    std::copy(b.begin() + 1, b.begin() + m + 1, c.begin() + 1);
    if (!ReduceTall(m, n, A, c)) return -1;
  } else {
    if (HouseholderQR(m, n, A, Q) <= 0) return -1;
    for (int j = 1; j <= n; ++j) {
      long double sum = 0.0L;
      for (int i = 1; i <= m; ++i) sum += b[i] * Q[i][j];
      c[j] = sum;
    }
  }
  // R[j][j] at the rounding level of column j means that column lies in the
  // span of the columns before it: A has no full rank, the least-squares
  // solution is not unique and the division would be by noise.
  const long double rounding = 16.0L * std::max(m, n) * LDBL_EPSILON;
  for (int j = 1; j <= n; ++j)
    if (!(std::fabs(A[j][j]) > rounding * norms[j])) return -1;
  b[n] = c[n] / A[n][n];
  for (int i = n - 1; i >= 1; --i) {
    long double sum = 0.0L;
    for (int j = i + 1; j <= n; ++j) sum += b[j] * A[i][j];
    b[i] = (c[i] - sum) / A[i][i];
  }
  return 1;
}

}  // namespace numora
