#include "analysis/numeric/matrix_kernels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/numeric/condition_estimate.h"
#include "analysis/numeric/double_pair.h"
#include "analysis/numeric/elimination_snap.h"
#include "analysis/numeric/matrix_decompositions.h"

namespace numora {
namespace {

// Row p..n with the largest |w[i][c]|, the first on ties.
template <class Matrix>
int LargestInColumn(const Matrix& w, int c, int p, int n) {
  int best = p;
  auto big = std::fabs(w[p][c]);
  for (int i = p + 1; i <= n; ++i)
    if (std::fabs(w[i][c]) > big) {
      big = std::fabs(w[i][c]);
      best = i;
    }
  return best;
}

// |c| of a product element is below tol times the sum of its terms'
// magnitudes. `bound` (at least that sum) settles the common case cheaply;
// only an element below tol * bound has its terms summed.
template <class T, class Term>
bool ProductIsNoise(T c, T bound, T tol, int k, Term term) {
  if (!(std::fabs(c) < tol * bound)) return false;
  T sum = 0;
  for (int l = 1; l <= k; ++l) sum += std::fabs(term(l));
  return std::fabs(c) < tol * sum;
}

// The equilibrated condition of a (see condition_estimate.h), estimated
// from its factors P a = L U held in lu (L below the diagonal, unit diagonal
// implied) with `exchanged[q]` the row exchanged with q at step q:
// ||R a C||inf times an estimate of ||C^-1 a^-1 R^-1||inf = ||R^-1 a^-T C^-1||1
// (R, C hold the reciprocals of the row and column scales).
long double EquilibratedConditionFromFactors(int n, const arrayss& a, const arrayss& lu,
                                             const std::vector<int>& exchanged) {
  const Equilibration e = EquilibrationScales(n, a);
  if (HasZeroLine(n, e)) return LDBL_MAX;
  long double scaled = 0;
  for (int i = 1; i <= n; ++i) {
    long double row = 0;
    for (int j = 1; j <= n; ++j) row += std::fabs(a[i][j]) / e.row[i] / e.column[j];
    scaled = std::max(scaled, row);
  }
  // x := a^-1 x and x := a^-T x through the factors.
  const auto solve = [&](std::vector<long double>& x) {
    for (int q = 1; q <= n; ++q) std::swap(x[q], x[exchanged[q]]);
    for (int i = 2; i <= n; ++i)
      for (int k = 1; k < i; ++k) x[i] -= lu[i][k] * x[k];
    for (int i = n; i >= 1; --i) {
      for (int k = i + 1; k <= n; ++k) x[i] -= lu[i][k] * x[k];
      x[i] /= lu[i][i];
    }
  };
  const auto solve_transposed = [&](std::vector<long double>& x) {
    for (int i = 1; i <= n; ++i) {
      for (int k = 1; k < i; ++k) x[i] -= lu[k][i] * x[k];
      x[i] /= lu[i][i];
    }
    for (int i = n - 1; i >= 1; --i)
      for (int k = i + 1; k <= n; ++k) x[i] -= lu[k][i] * x[k];
    for (int q = n; q >= 1; --q) std::swap(x[q], x[exchanged[q]]);
  };
  const long double inverse_scaled = EstimateOneNorm(
      n,
      [&](std::vector<long double>& x) {  // R^-1 a^-T C^-1 x
        for (int i = 1; i <= n; ++i) x[i] *= e.column[i];
        solve_transposed(x);
        for (int i = 1; i <= n; ++i) x[i] *= e.row[i];
      },
      [&](std::vector<long double>& x) {  // C^-1 a^-1 R^-1 x
        for (int i = 1; i <= n; ++i) x[i] *= e.row[i];
        solve(x);
        for (int i = 1; i <= n; ++i) x[i] *= e.column[i];
      });
  return scaled * inverse_scaled;
}

// The number of singular values of the m x n block of a above max(m, n)
// units of double precision times the largest.
int NumericalRank(int m, int n, const arrays& a) {
  arrayss s(m + 2, n + 2);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) s[i][j] = a[i][j];
  int det_u = 0, det_v = 0;
  if (SingularValuesAndFactorSigns(m, n, s, kSvdEps, det_u, det_v) <= 0) return std::min(m, n);
  return PseudoInverseRank(m, n, s);
}

// Row i's columns from..n receive the updates of the pivots p0..last, in
// pivot order, each element snapped after every update (SnapCancelled with
// kSnapExtended). `factor(q)` is row i's factor for pivot q, `pivot(q, j)`
// element j of pivot row q, and `snapper(j, width, size)` the snap for the
// chains of columns j..j + width - 1, whose starting values have magnitudes
// adding up to size: a callable (value, old, term) -> snapped value.
template <class Factor, class Pivot, class Snapper>
void ApplyPanelUpdates(long double* row, int from, int n, int p0, int last, Factor factor, Pivot pivot,
                       Snapper snapper) {
  int j = from;
  for (; j + 1 <= n; j += 2) {  // two independent chains
    long double v0 = row[j], v1 = row[j + 1];
    const auto snap = snapper(j, 2, std::fabs(v0) + std::fabs(v1));
    for (int q = p0; q <= last; ++q) {
      const long double fq = factor(q);
      const long double t0 = pivot(q, j) * fq, t1 = pivot(q, j + 1) * fq;
      v0 = snap(v0 - t0, v0, t0);
      v1 = snap(v1 - t1, v1, t1);
    }
    row[j] = v0;
    row[j + 1] = v1;
  }
  for (; j <= n; ++j) {
    long double v = row[j];
    const auto snap = snapper(j, 1, std::fabs(v));
    for (int q = p0; q <= last; ++q) {
      const long double t = pivot(q, j) * factor(q);
      v = snap(v - t, v, t);
    }
    row[j] = v;
  }
}

}  // namespace

// Partial pivoting: each pivot is the largest element of its column on and
// below the diagonal, rows exchanged with the sign kept. The elimination runs
// over panels of kPanel pivot columns. Within a panel the pivots are found
// and the panel's columns eliminated as usual; the columns to its right then
// receive the panel's updates element by element, in pivot order and with
// the same factors and snapping, so every element goes through exactly the
// operations of the column-by-column elimination while it stays in a register.
// Columns 1..p of the rows below pivot p are never read again (neither as a
// pivot column nor on the diagonal), so they are not formed.
//
// The panel's own rows come first (each is a pivot row for those after it);
// the rows below then read the finished pivot rows, and their own factors, as
// exact double pairs (double_pair.h), the pivots of one column side by side.
// Rows with a value that has no pair read them whole. Below the panel, an
// element starting at v in column j meets terms no larger than the panel's
// column sum c_j = sum |pivot[q][j]| (factors are at most 1), so everything
// that cancels in its chain is below |v| + 2 c_j; twice the snap tolerance of
// that, summed over the columns updated side by side, is the reach within
// which their values are checked exactly (SnapWithin).
long double DeterminantExt(int n, const arrayss& a) {
  constexpr int kPanel = 24;
  arrayss w(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) w[i][j] = a[i][j];
  arrayss factors(n + 2, kPanel);  // factors[i][q - p0]: row i's factor for pivot q
  std::vector<int> exchanged(static_cast<std::size_t>(n) + 1);  // the row pivot q came from
  // Pivot row q's element j (j > p1) at (j - p1 - 1) * kPanel + q - p0.
  std::vector<double> pivot_hi(static_cast<std::size_t>(n) * kPanel), pivot_lo(pivot_hi.size());
  std::vector<long double> column_sum(static_cast<std::size_t>(n) + 2);
  double factor_hi[kPanel], factor_lo[kPanel];
  const auto exact_snap = [](int, int, long double) {
    return [](long double v, long double old, long double term) {
      return SnapCancelledRare(v, old, term, kSnapExtended);
    };
  };

  long double sign = 1;
  for (int p0 = 1; p0 <= n; p0 += kPanel) {
    const int p1 = std::min(p0 + kPanel - 1, n);
    for (int q = p0; q <= p1; ++q) {
      const int best = LargestInColumn(w, q, q, n);
      if (w[best][q] == 0) return 0;
      exchanged[q] = best;
      if (best != q) {
        w.SwapRows(best, q);
        factors.SwapRows(best, q);  // pending updates travel with their row
        sign = -sign;
      }
      const long double r = 1 / w[q][q];
      const long double* pivot = w[q];
      for (int i = q + 1; i <= n; ++i) {
        long double* row = w[i];
        const long double f = row[q] * r;
        factors[i][q - p0] = f;
        row[q] = f;  // kept as the lower factor, never read by the elimination
        for (int j = q + 1; j <= p1; ++j) {
          const long double term = pivot[j] * f;
          row[j] = SnapCancelledRare(row[j] - term, row[j], term, kSnapExtended);
        }
      }
    }
    const int from = p1 + 1;
    const auto whole = [&](int q, int j) { return w[q][j]; };
    for (int i = p0 + 1; i <= p1; ++i) {
      const long double* f = factors[i];
      ApplyPanelUpdates(
          w[i], from, n, p0, i - 1, [&](int q) { return f[q - p0]; }, whole, exact_snap);
    }
    if (from > n) break;

    bool paired = true;
    for (int j = from; j <= n; ++j) {
      long double sum = 0;
      for (int q = p0; q <= p1; ++q) {
        const std::size_t at = static_cast<std::size_t>(j - from) * kPanel + (q - p0);
        paired = paired && SplitExactly(w[q][j], pivot_hi[at], pivot_lo[at]);
        sum += std::fabs(w[q][j]);
      }
      column_sum[j] = sum;
    }
    const auto reach = [&](int j, int width, long double size) {
      long double sum = size;
      for (int c = j; c < j + width; ++c) sum += 2 * column_sum[c];
      const long double near = SnapNear(2 * kSnapExtended * sum);
      return [near](long double v, long double old, long double term) {
        return SnapWithin(v, old, term, kSnapExtended, near);
      };
    };
    for (int i = p1 + 1; i <= n; ++i) {
      const long double* f = factors[i];
      bool factors_paired = paired;
      for (int q = p0; q <= p1 && factors_paired; ++q)
        factors_paired = SplitExactly(f[q - p0], factor_hi[q - p0], factor_lo[q - p0]);
      if (factors_paired) {
        const double* hi = pivot_hi.data();
        const double* lo = pivot_lo.data();
        ApplyPanelUpdates(
            w[i], from, n, p0, p1, [&](int q) { return Joined(factor_hi[q - p0], factor_lo[q - p0]); },
            [&](int q, int j) {
              const std::size_t at = static_cast<std::size_t>(j - from) * kPanel + (q - p0);
              return Joined(hi[at], lo[at]);
            },
            reach);
      } else {
        ApplyPanelUpdates(
            w[i], from, n, p0, p1, [&](int q) { return f[q - p0]; }, whole, reach);
      }
    }
  }
  // Every column had a pivot; rows that depend on one another to within
  // rounding still make the determinant 0.
  if (SingularToWorkingPrecision(EquilibratedConditionFromFactors(n, a, w, exchanged), LDBL_EPSILON)) return 0;
  long double product = 1;
  for (int p = 1; p <= n; ++p) product *= w[p][p];
  return sign * product;
}

void InvertMatrix(int n, arrays& a, int& flag) {
  flag = 0;
  const int width = 2 * n;
  arrays w(n + 2, width + 2);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) w[i][j] = a[i][j];
    w[i][n + i] = 1;
  }
  // Each row's scale travels with its row; column i holds pivot i.
  const Equilibration e = EquilibrationScales(n, a);
  std::vector<long double> scale = e.row;

  for (int i = 1; i <= n; ++i) {
    const int best = LargestInColumn(w, i, i, n);
    if (NegligiblePivot(w[best][i], static_cast<double>(scale[best] * e.column[i]), n, DBL_EPSILON)) {
      flag = 1;
      return;
    }
    if (best != i) {
      w.SwapRows(best, i);
      std::swap(scale[best], scale[i]);
    }
    double* pivot = w[i];
    const double r = 1 / pivot[i];
    for (int c = i; c <= width; ++c) pivot[c] = pivot[c] * r;
    for (int j = 1; j <= n; ++j) {
      if (j == i) continue;
      double* row = w[j];
      const double f = row[i];
      if (f == 0) continue;  // nothing to subtract: the row stays as it is
      for (int c = i; c <= width; ++c) {
        const double term = pivot[c] * f;
        row[c] = SnapCancelled(row[c] - term, row[c], term, kSnapDouble);
      }
    }
  }

  // Every column had its pivot, yet the rows may depend on one another to
  // within rounding: then the matrix is singular to working precision.
  arrays inverse(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) inverse[i][j] = w[i][n + j];
  if (SingularToWorkingPrecision(EquilibratedCondition(n, a, inverse), DBL_EPSILON)) {
    flag = 1;
    return;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = inverse[i][j];
}

// Four columns of c at a time: their four sums stay in registers while l runs
// 1..k, each element still gathering its terms from 0 in order l = 1..k, and
// the four columns of b are first packed side by side so that the inner loop
// reads them contiguously. A sum that is rounding noise against its terms
// (below kSnapExtended times their magnitudes) is 0.
void MultiplyExt(int m, int k, int n, const arrayss& a, const arrayss& b, arrayss& c) {
  constexpr int kStrip = 4;
  // Largest |a[i][l]| of each row and sum of |b[l][j]| of each column: their
  // product bounds the terms' magnitudes of c[i][j].
  std::vector<long double> row_max(static_cast<std::size_t>(std::max(m, 0)) + 1);
  std::vector<long double> col_sum(static_cast<std::size_t>(std::max(n, 0)) + 1);
  for (int i = 1; i <= m; ++i)
    for (int l = 1; l <= k; ++l) row_max[i] = std::max(row_max[i], std::fabs(a[i][l]));
  for (int l = 1; l <= k; ++l)
    for (int j = 1; j <= n; ++j) col_sum[j] += std::fabs(b[l][j]);
  const auto settle = [&](int i, int j, long double sum) {
    const bool noise = ProductIsNoise(sum, row_max[i] * col_sum[j], kSnapExtended, k,
                                      [&](int l) { return a[i][l] * b[l][j]; });
    c[i][j] = noise ? 0 : sum;
  };

  std::vector<long double> packed(static_cast<std::size_t>(std::max(k, 0)) * kStrip);
  int j0 = 1;
  for (; j0 + kStrip - 1 <= n; j0 += kStrip) {
    for (int l = 1; l <= k; ++l)
      for (int t = 0; t < kStrip; ++t) packed[static_cast<std::size_t>(l - 1) * kStrip + t] = b[l][j0 + t];
    for (int i = 1; i <= m; ++i) {
      const long double* arow = a[i];
      const long double* p = packed.data();
      long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      for (int l = 1; l <= k; ++l, p += kStrip) {
        const long double x = arow[l];
        s0 = s0 + x * p[0];
        s1 = s1 + x * p[1];
        s2 = s2 + x * p[2];
        s3 = s3 + x * p[3];
      }
      settle(i, j0, s0);
      settle(i, j0 + 1, s1);
      settle(i, j0 + 2, s2);
      settle(i, j0 + 3, s3);
    }
  }
  for (; j0 <= n; ++j0)
    for (int i = 1; i <= m; ++i) {
      long double sum = 0;
      for (int l = 1; l <= k; ++l) sum = sum + a[i][l] * b[l][j0];
      settle(i, j0, sum);
    }
}

void MatrixPower(int n, int k, arrays& a) {
  arrays b(n + 2, n + 2), t(n + 2, n + 2), p(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) b[i][j] = t[i][j] = a[i][j];

  for (int step = 0; step < k; ++step) {
    for (int i = 1; i <= n; ++i) {
      double* out = p[i];
      for (int j = 1; j <= n; ++j) out[j] = 0;
      for (int l = 1; l <= n; ++l) {
        const double x = t[i][l];
        const double* brow = b[l];
        for (int j = 1; j <= n; ++j) out[j] = out[j] + x * brow[j];
      }
    }
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) t[i][j] = p[i][j];
  }

  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = p[i][j];
}

void TransposeInto(int m, int n, const arrays& a, arrays& t) {
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) t[j][i] = a[i][j];
}

void TransposeMatrix(int m, int n, arrays& a) {
  arrays t(m + 2, n + 2);  // the block itself
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) t[i][j] = a[i][j];
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) a[i][j] = t[j][i];
}

// Partial pivoting, judged against the numerical rank: the number of
// singular values above max(m, n) units of double precision times the
// largest (numpy's matrix_rank). Each element carries the magnitude of all
// the terms that went into it (|L| |U| of the elimination); what is left
// below kSnapDouble times that is rounding noise and becomes 0. A column
// whose candidates on and below the pivot row are all 0, or negligible
// against the data's largest magnitude, holds no pivot. Once the rank's
// number of pivots is found, the rows below are what rounding left of
// dependent rows: 0.
int MatrixRank(int m, int n, arrays& a) {
  arrays w(m + 3, n + 3), size(m + 3, n + 3);
  double largest = 0;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      w[i][j] = a[i][j];
      size[i][j] = std::fabs(a[i][j]);
      largest = std::max(largest, size[i][j]);
    }
  const double negligible = std::max(m, n) * DBL_EPSILON * largest;
  const int rank = NumericalRank(m, n, a);

  // One pivot row after the other; each seeks its pivot from the column after
  // the previous pivot's, so the result is a row-echelon form.
  int c = 1, pivots = 0;
  for (int i = 1; i <= m && c <= n && pivots < rank; ++i) {
    int best = 0;
    while (c <= n) {
      best = LargestInColumn(w, c, i, m);
      if (std::fabs(w[best][c]) > negligible) break;
      for (int j = i; j <= m; ++j) w[j][c] = 0;
      ++c;
    }
    if (c > n) break;
    w.SwapRows(best, i);
    size.SwapRows(best, i);
    ++pivots;

    double* pivot = w[i];
    double* pivot_size = size[i];
    const double r = 1 / pivot[c];
    for (int l = 1; l <= n; ++l) {
      pivot[l] = pivot[l] * r;
      pivot_size[l] = pivot_size[l] * std::fabs(r);
    }
    pivot[c] = 1;
    for (int j = i + 1; j <= m; ++j) {
      double* row = w[j];
      double* row_size = size[j];
      const double f = row[c];
      if (f == 0) continue;
      for (int l = 1; l <= n; ++l) {
        const double v = row[l] - pivot[l] * f;
        row_size[l] += std::fabs(f) * pivot_size[l];
        row[l] = std::fabs(v) < kSnapDouble * row_size[l] ? 0 : v;
      }
      row[c] = 0;  // eliminated, whatever rounding left
    }
    ++c;
  }
  for (int i = pivots + 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) w[i][j] = 0;

  int count = 0;
  for (int i = 1; i <= m; ++i) {
    bool nonzero = false;
    for (int j = 1; j <= n; ++j) {
      a[i][j] = w[i][j];
      if (w[i][j] != 0) nonzero = true;
    }
    if (nonzero) ++count;
  }
  return count;
}

void MagicSquareOdd(int n, double& magic, double& total, arrays& a) {
  const std::int64_t order = n;
  magic = static_cast<double>(order * (order * order + 1)) / 2;
  total = n * magic;
  if (n < 1) return;

  int c = (n + 1) / 2;
  int r = 1;
  a[r][c] = 1;
  for (std::int64_t b = 2; b <= order * order; ++b) {
    const int r0 = r, c0 = c;
    r = r - 1 == 0 ? n : r - 1;
    c = c + 1 == n + 1 ? 1 : c + 1;
    if (a[r][c] != 0) {
      // For odd n the step down never leaves the square; an even order (not
      // a magic square) would, so it wraps to the first row as well.
      r = r0 + 1 == n + 1 ? 1 : r0 + 1;
      c = c0;
    }
    a[r][c] = static_cast<double>(b);
  }
}

}  // namespace numora
