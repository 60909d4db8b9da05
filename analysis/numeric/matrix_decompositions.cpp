#include "analysis/numeric/matrix_decompositions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "analysis/numeric/condition_estimate.h"
#include "analysis/numeric/elimination_snap.h"
#include "analysis/numeric/matrix_kernels.h"

namespace numora {
namespace {

// Clears rows and columns 0..k of m, as far as m reaches.
void ClearCorner(arrayss& m, int k) {
  const int rows = std::min<int>(k + 1, static_cast<int>(m.rows()));
  const int cols = std::min<int>(k + 1, static_cast<int>(m.cols()));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) m[i][j] = 0;
}

}  // namespace

int LuDecompose(int n, arrayss& a, arrayss& l, arrayss& u) {
  const Equilibration e = EquilibrationScales(n, a);
  for (int i = 1; i <= n - 1; ++i) {
    if (NegligiblePivot(a[i][i], e.At(i, i), n, static_cast<long double>(LDBL_EPSILON))) return -1;
    for (int j = i + 1; j <= n; ++j) a[j][i] = a[j][i] / a[i][i];
    for (int j = i + 1; j <= n; ++j)
      for (int k = i + 1; k <= n; ++k) a[j][k] = a[j][k] - a[j][i] * a[i][k];
  }
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= n; ++k) {
      l[i][k] = k < i ? a[i][k] : (k == i ? 1 : 0);
      u[i][k] = k < i ? 0 : a[i][k];
    }
  return 1;
}

int QrDecompose(int m, int n, arrayss& a, arrayss& q) {
  if (m < n) return 0;
  for (int i = 1; i <= m; ++i)
    for (int k = 1; k <= m; ++k) q[i][k] = i == k ? 1 : 0;

  const int t = m == n ? m - 1 : n;
  for (int j = 1; j <= t; ++j) {
    long double u = 0;
    for (int i = j; i <= m; ++i) u = std::max(u, std::fabs(a[i][j]));
    if (u == 0) return 0;
    long double s = 0;
    for (int i = j; i <= m; ++i) {
      const long double x = a[i][j] / u;
      s += x * x;
    }
    if (a[j][j] > 0) u = -u;
    const long double alpha = u * std::sqrt(s);
    if (alpha == 0) return 0;
    const long double h = std::sqrt(2 * alpha * (alpha - a[j][j]));
    if (h != 0) {
      a[j][j] = (a[j][j] - alpha) / h;
      for (int i = j + 1; i <= m; ++i) a[i][j] = a[i][j] / h;
    }
    for (int k = 1; k <= m; ++k) {
      long double d = 0;
      for (int i = j; i <= m; ++i) d += a[i][j] * q[i][k];
      for (int i = j; i <= m; ++i) q[i][k] = q[i][k] - 2 * d * a[i][j];
    }
    for (int k = j + 1; k <= n; ++k) {
      long double d = 0;
      for (int i = j; i <= m; ++i) d += a[i][j] * a[i][k];
      for (int i = j; i <= m; ++i) a[i][k] = a[i][k] - 2 * d * a[i][j];
    }
    a[j][j] = alpha;
    for (int i = j + 1; i <= m; ++i) a[i][j] = 0;
  }
  for (int i = 1; i <= m; ++i)
    for (int k = i + 1; k <= m; ++k) std::swap(q[i][k], q[k][i]);
  return 1;
}

void TransposeExt(int m, int n, arrayss& a) {
  arrays t(m + n + 2, m + n + 2);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) t[i][j] = static_cast<double>(a[i][j]);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) a[i][j] = t[j][i];
}

void InvertGaussJordan(int n, arrayss& a, int& flag) {
  // The double Gauss-Jordan of InvertMatrix, on the input rounded to double.
  arrays w(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) w[i][j] = static_cast<double>(a[i][j]);
  InvertMatrix(n, w, flag);
  if (flag != 0) return;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = w[i][j];
}

void InvertExtended(int n, arrayss& a, int& flag) {
  flag = 0;
  const int width = 2 * n;
  arrayss w(n + 2, width + 2);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) w[i][j] = a[i][j];
    w[i][n + i] = 1;
  }
  // Each row's scale travels with its row; column c holds pivot c.
  const Equilibration e = EquilibrationScales(n, a);
  std::vector<long double> scale = e.row;

  int r = 1;
  for (int c = 1; c <= n && r <= n; ++c) {
    int best = r;
    for (int i = r + 1; i <= n; ++i)
      if (std::fabs(w[i][c]) > std::fabs(w[best][c])) best = i;
    if (NegligiblePivot(w[best][c], scale[best] * e.column[c], n, static_cast<long double>(LDBL_EPSILON))) {
      flag = 1;
      continue;
    }
    if (best != r) {
      w.SwapRows(r, best);
      std::swap(scale[r], scale[best]);
    }
    long double* pivot = w[r];
    const long double inv = 1 / pivot[c];
    for (int k = 1; k <= width; ++k) {
      pivot[k] = SnapZeroOne(inv * pivot[k], 0.0L, kSnapExtended);
    }
    for (int i = 1; i <= n; ++i) {
      if (i == r) continue;
      long double* row = w[i];
      const long double f = row[c];
      if (f == 0) continue;  // nothing to subtract: the row stays as it is
      for (int k = 1; k <= width; ++k) {
        const long double term = f * pivot[k];
        row[k] = SnapCancelled(row[k] - term, row[k], term, kSnapExtended);
      }
    }
    ++r;
  }

  // Every column had its pivot, yet the rows may depend on one another to
  // within rounding: then the matrix is singular to working precision.
  if (flag == 0) {
    arrayss inverse(n + 2, n + 2);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) inverse[i][j] = w[i][n + j];
    if (SingularToWorkingPrecision(EquilibratedCondition(n, a, inverse), LDBL_EPSILON)) flag = 1;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = w[i][n + j];
}

void GeneralizedInverseMinus(int m, int n, const arrayss& a, arrayss& right, arrayss& left) {
  const auto sized = [](int rows, int cols) {
    return arrayss(static_cast<std::size_t>(rows) + 3, static_cast<std::size_t>(cols) + 3);
  };
  ClearCorner(right, std::max(m, n));
  ClearCorner(left, std::max(m, n));

  // Where a right (left) inverse exists, A has full row (column) rank and the
  // inverse is the Moore-Penrose inverse: it comes from the singular value
  // decomposition in extended precision, never from the squared condition of
  // a product matrix, and the rank is the one the pseudo-inverse counts.
  const int q = std::min(m, n);
  arrayss s = sized(m, n), inverse = sized(n, m), u = sized(m, q), v = sized(std::min(n, m + 1), n);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) s[i][j] = a[i][j];
  const bool decomposed = PseudoInverseSvd(m, n, s, inverse, u, v, kSvdEps) > 0;
  const int rank = decomposed ? PseudoInverseRank(m, n, s) : -1;
  const bool right_ok = rank == m, left_ok = rank == n;

  // A failed inverse holds the product with the un-inverted matrix, At (A At)
  // = (At A) At, formed through the smaller of the two product matrices.
  arrayss failed;
  if (!right_ok || !left_ok) {
    failed = sized(n, m);
    if (m >= n) {
      arrayss gram = sized(n, n);
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
          long double sum = 0;
          for (int k = 1; k <= m; ++k) sum += a[k][i] * a[k][j];
          gram[i][j] = sum;
        }
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
          long double sum = 0;
          for (int k = 1; k <= n; ++k) sum += gram[i][k] * a[j][k];
          failed[i][j] = sum;
        }
    } else {
      arrayss gram = sized(m, m);
      for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= m; ++j) {
          long double sum = 0;
          for (int k = 1; k <= n; ++k) sum += a[i][k] * a[j][k];
          gram[i][j] = sum;
        }
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
          long double sum = 0;
          for (int k = 1; k <= m; ++k) sum += a[k][i] * gram[k][j];
          failed[i][j] = sum;
        }
    }
  }
  const arrayss& right_source = right_ok ? inverse : failed;
  const arrayss& left_source = left_ok ? inverse : failed;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      right[i][j] = right_source[i][j];
      left[i][j] = left_source[i][j];
    }
  right[0][0] = right_ok ? 1 : -1;
  left[0][0] = left_ok ? 1 : -1;
}

}  // namespace numora
