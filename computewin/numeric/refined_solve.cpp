#include "computewin/numeric/refined_solve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>

#include "analysis/numeric/condition_estimate.h"
#include "analysis/numeric/elimination_snap.h"

namespace numora {
namespace {

// v = hi + lo exactly, each part with at most 32 significant bits (Veltkamp's
// splitting in 80-bit), so the product of two parts is exact.
void Split(long double v, long double& hi, long double& lo) {
  const long double c = 4294967297.0L * v;  // 2^32 + 1
  hi = c - (c - v);
  lo = v - hi;
}

// s + t as the rounded sum and its exact error (Knuth's two-sum).
void TwoSum(long double a, long double b, long double& s, long double& e) {
  s = a + b;
  const long double bv = s - a;
  e = (a - (s - bv)) + (b - bv);
}

// A running sum carried as a value and the compensation of its roundings.
struct Compensated {
  long double sum = 0, error = 0;
  void Add(long double v) {
    long double e;
    TwoSum(sum, v, sum, e);
    error += e;
  }
  long double Value() const { return sum + error; }
};

// P A = L U in 80-bit with row exchanges (the largest magnitude of each
// column), L below the diagonal with unit diagonal implied.
struct Factors {
  int n = 0;
  arrayss lu;
  std::vector<int> exchanged;  // the row exchanged with q at step q

  void Solve(std::vector<long double>& x) const {
    for (int q = 1; q <= n; ++q) std::swap(x[q], x[exchanged[q]]);
    for (int i = 2; i <= n; ++i)
      for (int k = 1; k < i; ++k) x[i] -= lu[i][k] * x[k];
    for (int i = n; i >= 1; --i) {
      for (int k = i + 1; k <= n; ++k) x[i] -= lu[i][k] * x[k];
      x[i] /= lu[i][i];
    }
  }
};

// False when a pivot is negligible against its place in the equilibrated
// matrix: singular to working precision.
bool Factor(int n, const arrays& A, Factors& f) {
  f.n = n;
  f.lu = arrayss(n + 2, n + 2);
  f.exchanged.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) f.lu[i][j] = A[i][j];
  const Equilibration e = EquilibrationScales(n, f.lu);
  if (HasZeroLine(n, e)) return false;
  std::vector<long double> row_scale = e.row;
  for (int k = 1; k <= n; ++k) {
    int best = k;
    for (int i = k + 1; i <= n; ++i)
      if (std::fabs(f.lu[i][k]) > std::fabs(f.lu[best][k])) best = i;
    if (NegligiblePivot(f.lu[best][k], row_scale[best] * e.column[k], n, static_cast<long double>(LDBL_EPSILON)))
      return false;
    f.exchanged[k] = best;
    if (best != k) {
      f.lu.SwapRows(best, k);
      std::swap(row_scale[best], row_scale[k]);
    }
    const long double* pivot = f.lu[k];
    for (int i = k + 1; i <= n; ++i) {
      long double* row = f.lu[i];
      const long double m = row[k] / pivot[k];
      row[k] = m;
      if (m == 0) continue;
      for (int j = k + 1; j <= n; ++j) row[j] -= m * pivot[j];
    }
  }
  return true;
}

// r := b - A x for the rows 1..n, each product of a coefficient and an
// unknown formed exactly and all terms summed with compensation.
void Residual(int n, const arrays& A, const std::vector<long double>& b, const std::vector<long double>& x,
              std::vector<long double>& r) {
  std::vector<long double> x_hi(static_cast<std::size_t>(n) + 1), x_lo(x_hi.size());
  for (int j = 1; j <= n; ++j) Split(x[j], x_hi[j], x_lo[j]);
  for (int i = 1; i <= n; ++i) {
    Compensated s;
    s.Add(b[i]);
    for (int j = 1; j <= n; ++j) {
      long double a_hi, a_lo;
      Split(A[i][j], a_hi, a_lo);
      s.Add(-(a_hi * x_hi[j]));
      s.Add(-(a_hi * x_lo[j]));
      s.Add(-(a_lo * x_hi[j]));
      s.Add(-(a_lo * x_lo[j]));
    }
    r[i] = s.Value();
  }
}

long double LargestMagnitude(int n, const std::vector<long double>& v) {
  long double big = 0;
  for (int i = 1; i <= n; ++i) big = std::max(big, std::fabs(v[i]));
  return big;
}

}  // namespace

bool SolveRefined(int n, const arrays& A, const std::vector<long double>& b, std::vector<long double>& x,
                  long double tol) {
  x.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
  if (n < 1) return false;
  Factors f;
  if (!Factor(n, A, f)) return false;
  for (int i = 1; i <= n; ++i) x[i] = b[i];
  f.Solve(x);
  std::vector<long double> d(x.size());
  long double previous = LDBL_MAX, e = LDBL_MAX;
  for (int step = 0; step < 100; ++step) {
    Residual(n, A, b, x, d);
    f.Solve(d);
    for (int i = 1; i <= n; ++i) x[i] += d[i];
    const long double size = LargestMagnitude(n, x);
    e = size > 0 ? LargestMagnitude(n, d) / size : LargestMagnitude(n, d) == 0 ? 0 : LDBL_MAX;
    if (!std::isfinite(e)) return false;
    if (e <= 4 * LDBL_EPSILON) break;       // settled at the working precision
    if (step > 0 && e > previous / 2) break;  // no longer converging
    previous = e;
  }
  return e < tol;
}

bool SolutionTrusted(int m, int n, const arrays& A, const std::vector<long double>& x) {
  long double largest = 0;
  for (int j = 1; j < n; ++j) largest = std::max(largest, std::fabs(x[j]));
  for (int i = 1; i <= m; ++i) {
    Compensated r;
    long double size = std::fabs(static_cast<long double>(A[i][n]));
    r.Add(A[i][n]);
    for (int j = 1; j < n; ++j) {
      r.Add(-(A[i][j] * x[j]));
      size += std::fabs(A[i][j]) * largest;
    }
    if (!(std::fabs(r.Value()) <= 1e-5L * size)) return false;
  }
  if (m != n - 1) return true;
  std::vector<long double> b(static_cast<std::size_t>(m) + 1), exact;
  for (int i = 1; i <= m; ++i) b[i] = A[i][n];
  if (!SolveRefined(m, A, b, exact, 1e-12L)) return false;
  long double error = 0;
  for (int j = 1; j <= m; ++j) error = std::max(error, std::fabs(x[j] - exact[j]));
  return error <= 1e-6L * LargestMagnitude(m, exact);
}

}  // namespace numora
