#include "computewin/numeric/linear_solvers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/numeric/condition_estimate.h"
#include "analysis/numeric/elimination_snap.h"
#include "analysis/numeric/relative_snap.h"
#include "computewin/numeric/refined_solve.h"

namespace numora {
namespace {

// How a reduction treats values that come close to 0 or 1.
struct Snapping {
  long double eps;
  bool one_off_pivot;  // also snap to 1 on the rows being eliminated
  float marker;        // x[0] when there is no solution
};

constexpr Snapping kStrict{1e-12L, true, kGaussJordanNoSolution};
constexpr Snapping kLoose{1e-9L, false, kExtendedNoSolution};

void EnsureLength(arraysd& x, std::size_t len) {
  if (x.size() < len) x.resize(len);
}

void ClearFront(arraysd& x, std::size_t last) {
  EnsureLength(x, last + 1);
  std::fill(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(last) + 1, 0.0f);
}

// Copies A[1..rows][1..cols] into a fresh 80-bit work matrix.
arrayss WorkCopy(int rows, int cols, const arrays& A) {
  arrayss w(static_cast<std::size_t>(rows) + 1, static_cast<std::size_t>(cols) + 1);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) w[i][j] = A[i][j];
  return w;
}

// Divides the pivot row by its pivot p over columns [from, to], snapping to 1.
void NormalizePivotRow(long double* row, int from, int to, long double p, const Snapping& s) {
  const long double inv = 1.0L / p;
  for (int j = from; j <= to; ++j) {
    row[j] = SnapZeroOne(inv * row[j], 0.0L, s.eps);
  }
}

// Subtracts f times the pivot row from row over columns [from, to], snapping:
// a difference within eps of the terms that cancelled is 0, whatever the
// scale of the data, and one within eps of 1 is 1.
void EliminateRow(long double* row, const long double* pivot_row, int from, int to, long double f,
                  const Snapping& s) {
  const long double neg = -f;
  for (int j = from; j <= to; ++j) {
    const long double term = pivot_row[j] * neg;
    row[j] = SnapZeroOne(row[j] + term, s.eps * (std::fabs(row[j]) + std::fabs(term)),
                         s.one_off_pivot ? s.eps : 0.0L);
  }
}

// The unknowns x[1..count] within eps of the largest of them from 0 become 0.
void SnapSmallUnknowns(arraysd& x, int count, long double eps) {
  float big = 0;
  for (int j = 1; j <= count; ++j) big = std::max(big, std::fabs(x[j]));
  for (int j = 1; j <= count; ++j)
    if (std::fabs(x[j]) < eps * big) x[j] = 0;
}

// Gauss-Jordan reduction of an augmented square system, first non-zero pivot.
void ReduceSquare(int n, const arrays& A, arraysd& x, const Snapping& s) {
  ClearFront(x, static_cast<std::size_t>(n));
  arrayss w = WorkCopy(n, n + 1, A);
  const int last = n + 1;
  for (int k = 1; k <= n; ++k) {
    if (w[k][k] == 0.0L) {
      int i = k + 1;
      while (i <= n && w[i][k] == 0.0L) ++i;
      if (i > n) {
        x[0] = s.marker;
        return;
      }
      std::swap_ranges(w[i] + k, w[i] + last + 1, w[k] + k);
    }
    NormalizePivotRow(w[k], k, last, w[k][k], s);
    for (int i = 1; i <= n; ++i)
      if (i != k) EliminateRow(w[i], w[k], k, last, w[i][k], s);
  }
  for (int i = 1; i <= n; ++i) x[i] = static_cast<float>(w[i][last]);
  SnapSmallUnknowns(x, n, s.eps);
}

// Reduction of m equations in n - 1 unknowns (column n the constants) to
// echelon form; every unknown's column may hold a pivot.
void ReduceEchelon(int m, int n, const arrays& A, arraysd& x, std::size_t clear_last, const Snapping& s) {
  ClearFront(x, clear_last);
  arrayss w = WorkCopy(m, n, A);
  std::vector<int> pivot_column(static_cast<std::size_t>(m) + 1, 0);
  int r = 1;
  for (int c = 1; c <= n - 1 && r <= m; ++c) {
    if (w[r][c] == 0.0L) {
      int i = r + 1;
      while (i <= m && w[i][c] == 0.0L) ++i;
      if (i > m) continue;
      w.SwapRows(i, r);
    }
    NormalizePivotRow(w[r], 1, n, w[r][c], s);
    for (int i = 1; i <= m; ++i)
      if (i != r) EliminateRow(w[i], w[r], 1, n, w[i][c], s);
    pivot_column[r] = c;
    ++r;
  }
  // Rows r .. m have no coefficient left; a constant there contradicts.
  for (int i = r; i <= m; ++i) {
    if (w[i][n] != 0.0L) {
      x[0] = s.marker;
      return;
    }
  }
  for (int i = 1; i < r; ++i) x[pivot_column[i]] = static_cast<float>(w[i][n]);
  SnapSmallUnknowns(x, n - 1, s.eps);
}

// A pivot is negligible when it is below n units of double precision times
// the magnitude its place had in the input equilibrated by rows and columns
// (its row's and its column's scales, condition_estimate.h): what is left
// after the rows cancelled is rounding noise, and the matrix is singular to
// working precision. (So diag(1e-300, 1) is regular, and so is a matrix whose
// columns differ in scale by 1e16.)
bool Negligible(double pivot, long double scale, int n) {
  return NegligiblePivot<long double>(pivot, scale, n, std::numeric_limits<double>::epsilon());
}

}  // namespace

void GaussJordanSolve(int n, const arrays& A, arraysd& x) { ReduceSquare(n, A, x, kStrict); }

void SolveAugmentedExtended(int n, const arrays& A, arraysd& x) { ReduceSquare(n, A, x, kLoose); }

void EchelonSolve(int m, int n, const arrays& A, arraysd& x) {
  ReduceEchelon(m, n, A, x, static_cast<std::size_t>(n), kStrict);
}

void SolveRectangularExtended(int m, int n, const arrays& A, arraysd& x) {
  ReduceEchelon(m, n, A, x, static_cast<std::size_t>(m) + n, kLoose);
}

int FullPivotGaussSolve(int n, arrays& A, arrayd& b) {
  if (n < 1) return -1;
  std::vector<int> col(static_cast<std::size_t>(n) + 1);
  // Largest |A[i][j]| over the trailing block, first maximum in row order.
  double best = 0.0;
  int best_row = 1, best_col = 1;
  auto scan_row = [&](int i, int from) {
    const double* row = A[i];
    for (int j = from; j <= n; ++j) {
      const double v = std::fabs(row[j]);
      if (v > best) {
        best = v;
        best_row = i;
        best_col = j;
      }
    }
  };
  // The scales of the rows and columns now in each place: they travel with
  // the exchanges.
  const Equilibration e = EquilibrationScales(n, A);
  std::vector<long double> row_scale = e.row, col_scale = e.column;
  for (int i = 1; i <= n; ++i) scan_row(i, 1);

  for (int k = 1; k <= n - 1; ++k) {
    if (Negligible(A[best_row][best_col], row_scale[best_row] * col_scale[best_col], n)) return -1;
    col[k] = best_col;
    if (best_col != k) {
      for (int i = 1; i <= n; ++i) std::swap(A[i][k], A[i][best_col]);
      std::swap(col_scale[k], col_scale[best_col]);
    }
    if (best_row != k) {
      std::swap_ranges(A[best_row] + k, A[best_row] + n + 1, A[k] + k);
      std::swap(b[best_row], b[k]);
      std::swap(row_scale[best_row], row_scale[k]);
    }
    double* pivot_row = A[k];
    const double p = pivot_row[k];
    for (int j = k + 1; j <= n; ++j) pivot_row[j] = pivot_row[j] / p;
    b[k] = b[k] / p;
    // Eliminate below the pivot, searching the next pivot as rows are done.
    best = 0.0;
    best_row = best_col = k + 1;
    for (int i = k + 1; i <= n; ++i) {
      double* row = A[i];
      const double f = row[k];
      for (int j = k + 1; j <= n; ++j) row[j] = row[j] - f * pivot_row[j];
      b[i] = b[i] - f * b[k];
      scan_row(i, k + 1);
    }
  }
  const double p = A[n][n];
  if (Negligible(p, row_scale[n] * col_scale[n], n)) return -1;
  b[n] = b[n] / p;
  for (int i = n - 1; i >= 1; --i) {
    const double* row = A[i];
    double v = b[i];
    for (int j = i + 1; j <= n; ++j) v = v - b[j] * row[j];
    b[i] = v;
  }
  col[n] = n;
  for (int k = n; k >= 1; --k)
    if (col[k] != k) std::swap(b[k], b[col[k]]);
  return 1;
}

void ResidualProduct(int m, int inner, int k, const arrays& A, const arrays& X, arrays& C) {
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= k; ++j) {
      double sum = 0.0;
      for (int l = 1; l <= inner; ++l) sum = sum + A[i][l] * X[l][j];
      C[i][j] = sum;
    }
  }
}

int RefineIllConditioned(int n, const arrays& A, const arrayd& b, arrayd& x, double tol) {
  std::vector<long double> constants(static_cast<std::size_t>(std::max(n, 0)) + 1), solution;
  for (int i = 1; i <= n; ++i) constants[i] = b[i];
  if (!SolveRefined(n, A, constants, solution, tol)) return -1;
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  if (x.size() < size) x.resize(size);
  for (int i = 1; i <= n; ++i) x[i] = static_cast<double>(solution[i]);
  return 1;
}

int SparseSystemSolve(int n, arrayss& A, arraydd& b) {
  if (n < 1) return -1;
  std::vector<int> perm(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) perm[i] = i;
  for (int k = 1; k <= n; ++k) {
    long double best = 0.0L;
    int pr = k, pc = k;
    for (int i = k; i <= n; ++i) {
      for (int j = k; j <= n; ++j) {
        const long double v = std::fabs(A[i][j]);
        if (v > best) {
          best = v;
          pr = i;
          pc = j;
        }
      }
    }
    if (best - 1e-9L <= 0.0L) return -1;
    if (pc != k) {
      for (int i = 1; i <= n; ++i) std::swap(A[i][k], A[i][pc]);
      std::swap(perm[k], perm[pc]);
    }
    if (pr != k) {
      std::swap_ranges(A[pr] + k, A[pr] + n + 1, A[k] + k);
      std::swap(b[k], b[pr]);
    }
    long double* pivot_row = A[k];
    const long double q = 1.0L / pivot_row[k];
    for (int j = k + 1; j <= n; ++j) pivot_row[j] = q * pivot_row[j];
    b[k] = q * b[k];
    for (int i = k + 1; i <= n; ++i) {
      long double* row = A[i];
      const long double f = row[k];
      for (int j = k + 1; j <= n; ++j) row[j] = row[j] - pivot_row[j] * f;
      b[i] = b[i] - b[k] * f;
    }
  }
  for (int i = n - 1; i >= 1; --i) {
    const long double* row = A[i];
    long double v = b[i];
    for (int j = i + 1; j <= n; ++j) v = v - b[j] * row[j];
    b[i] = v;
  }
  for (int i = 1; i <= n; ++i) A[1][perm[i]] = b[i];
  for (int i = 1; i <= n; ++i) b[i] = A[1][i];
  return 1;
}

}  // namespace numora
