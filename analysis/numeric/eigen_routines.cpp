#include "analysis/numeric/eigen_routines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"

namespace numora {

namespace {

// Largest magnitude of the n x n block.
long double LargestMagnitude(int n, const arrayss& a) {
  long double big = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(a[i][j]));
  return big;
}

}  // namespace

void ReduceToHessenberg(int n, arrayss& a) {
  // A column is already reduced when what is left below its subdiagonal is
  // rounding noise against the matrix.
  const long double negligible = LDBL_EPSILON * LargestMagnitude(n, a);
  for (int k = 2; k <= n - 1; ++k) {
    long double d = a[k][k - 1];
    int p = k;
    for (int j = k + 1; j <= n; ++j)
      if (std::fabs(a[j][k - 1]) > std::fabs(d)) {
        d = a[j][k - 1];
        p = j;
      }
    if (std::fabs(d) <= negligible) continue;
    if (p != k) {
      for (int j = k - 1; j <= n; ++j) std::swap(a[p][j], a[k][j]);
      for (int i = 1; i <= n; ++i) std::swap(a[i][p], a[i][k]);
    }
    for (int j = k + 1; j <= n; ++j) {
      const long double t = a[j][k - 1] / d;
      a[j][k - 1] = 0;
      for (int l = k; l <= n; ++l) a[j][l] = a[j][l] - t * a[k][l];
      for (int l = 1; l <= n; ++l) a[l][k] = a[l][k] + t * a[l][j];
    }
  }
}

namespace {

// Eigenvalues of the trailing 2 x 2 block at rows m-1, m, stored at m-1 and m.
void SplitPair(int m, const arrayss& a, arraydd& u, arraydd& v) {
  const long double p = -(a[m - 1][m - 1] + a[m][m]);
  const long double q = a[m - 1][m - 1] * a[m][m] - a[m - 1][m] * a[m][m - 1];
  const long double w = p * p - 4 * q;
  const long double y = std::sqrt(std::fabs(w));
  if (w > 0) {
    const long double s = p >= 0 ? 1 : -1;
    u[m] = (-p - s * y) / 2;
    u[m - 1] = q / u[m];
    v[m] = v[m - 1] = 0;
  } else {
    u[m] = u[m - 1] = -p / 2;
    v[m] = y / 2;
    v[m - 1] = -y / 2;
  }
}

// One double-shift QR sweep over the unreduced block l..m (m - l >= 2) with
// the shifts given as the roots of z^2 - x z + y.
void DoubleShiftSweep(int l, int m, long double x, long double y, arrayss& a) {
  for (int i = l + 2; i <= m; ++i) a[i][i - 2] = 0;
  for (int i = l + 3; i <= m; ++i) a[i][i - 3] = 0;
  for (int k = l; k <= m - 1; ++k) {
    const bool three = k != m - 1;
    long double p, q, r;
    if (k == l) {
      p = a[l][l] * (a[l][l] - x) + a[l][l + 1] * a[l + 1][l] + y;
      q = a[l + 1][l] * (a[l][l] + a[l + 1][l + 1] - x);
      r = a[l + 1][l] * a[l + 2][l + 1];
    } else {
      p = a[k][k - 1];
      q = a[k + 1][k - 1];
      r = three ? a[k + 2][k - 1] : 0;
    }
    if (std::fabs(p) + std::fabs(q) + std::fabs(r) == 0) continue;
    const long double s = (p >= 0 ? 1 : -1) * std::sqrt(p * p + q * q + r * r);
    if (k != l) a[k][k - 1] = -s;
    // The symmetric reflector [[hx, e, f], [e, hy, g], [f, g, hz]].
    const long double hx = -p / s, e = -q / s, f = -r / s;
    const long double hy = -hx - f * r / (p + s);
    const long double g = e * r / (p + s);
    const long double hz = -hx - e * q / (p + s);
    for (int j = k; j <= m; ++j) {
      const long double c0 = a[k][j], c1 = a[k + 1][j];
      if (three) {
        const long double c2 = a[k + 2][j];
        a[k][j] = hx * c0 + e * c1 + f * c2;
        a[k + 1][j] = e * c0 + hy * c1 + g * c2;
        a[k + 2][j] = f * c0 + g * c1 + hz * c2;
      } else {
        a[k][j] = hx * c0 + e * c1;
        a[k + 1][j] = e * c0 + hy * c1;
      }
    }
    const int last = std::min(k + 3, m);
    for (int i = l; i <= last; ++i) {
      const long double r0 = a[i][k], r1 = a[i][k + 1];
      if (three) {
        const long double r2 = a[i][k + 2];
        a[i][k] = hx * r0 + e * r1 + f * r2;
        a[i][k + 1] = e * r0 + hy * r1 + g * r2;
        a[i][k + 2] = f * r0 + g * r1 + hz * r2;
      } else {
        a[i][k] = hx * r0 + e * r1;
        a[i][k + 1] = e * r0 + hy * r1;
      }
    }
  }
}

// True when the subdiagonal element a[l][l-1] is negligible: below eps times
// its diagonal neighbours, or, where both are 0, times the neighbouring
// subdiagonal elements (so a block with a zero diagonal can still split).
bool SubdiagonalNegligible(int l, int m, const arrayss& a, long double eps) {
  long double near = std::fabs(a[l - 1][l - 1]) + std::fabs(a[l][l]);
  if (near == 0) {
    if (l - 2 >= 1) near += std::fabs(a[l - 1][l - 2]);
    if (l + 1 <= m) near += std::fabs(a[l + 1][l]);
  }
  return !(std::fabs(a[l][l - 1]) > eps * near);
}

// Every tenth sweep without a split uses exceptional shifts instead of the
// eigenvalues of the trailing 2 x 2 block: a pair centred 0.75 s beside the
// last diagonal element, s the size of the last two subdiagonal elements.
// They break the cycles in which the standard shifts leave some matrices,
// such as permutations, unchanged sweep after sweep.
constexpr int kExceptionalShiftEvery = 10;

}  // namespace

int HessenbergEigenQR(int n, arrayss& a, arraydd& u, arraydd& v, long double eps) {
  const int jt = n * n + 10;
  int it = 0;
  int m = n;
  while (m >= 1) {
    int l = m;
    while (l > 1 && !SubdiagonalNegligible(l, m, a, eps)) --l;
    if (l == m) {
      u[m] = a[m][m];
      v[m] = 0;
      m -= 1;
      it = 0;
    } else if (l == m - 1) {
      SplitPair(m, a, u, v);
      m -= 2;
      it = 0;
    } else {
      if (it >= jt) return -1;
      ++it;
      long double x = a[m - 1][m - 1] + a[m][m];
      long double y = a[m - 1][m - 1] * a[m][m] - a[m - 1][m] * a[m][m - 1];
      if (it % kExceptionalShiftEvery == 0) {
        const long double c = a[m][m];
        const long double s = std::fabs(a[m][m - 1]) + std::fabs(a[m - 1][m - 2]);
        x = 2 * c + 1.5L * s;
        y = c * c + 1.5L * s * c + s * s;
      }
      DoubleShiftSweep(l, m, x, y, a);
    }
  }
  return 1;
}

void TridiagonalizeSymmetric(int n, const arrayss& a, arrayss& q, arrayss& t, arraydd& b, arraydd& c) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) q[i][j] = a[i][j];
  // A row is already reduced when what is left of it is rounding noise
  // against the matrix: its sum of squares below that of eps times the
  // largest magnitude.
  const long double noise = LDBL_EPSILON * LargestMagnitude(n, a);
  const long double negligible = noise * noise;
  for (int i = n; i >= 2; --i) {
    long double h = 0;
    if (i > 2)
      for (int k = 1; k <= i - 1; ++k) h = h + q[i][k] * q[i][k];
    if (h <= negligible) {
      c[i] = i == 2 ? q[2][1] : 0;
      b[i] = 0;
      continue;
    }
    c[i] = std::sqrt(h);
    if (q[i][i - 1] > 0) c[i] = -c[i];
    h = h - q[i][i - 1] * c[i];
    q[i][i - 1] = q[i][i - 1] - c[i];
    long double f = 0;
    for (int j = 1; j <= i - 1; ++j) {
      q[j][i] = q[i][j] / h;
      long double g = 0;
      for (int k = 1; k <= j; ++k) g = g + q[j][k] * q[i][k];
      for (int k = j + 1; k <= i - 1; ++k) g = g + q[k][j] * q[i][k];
      c[j] = g / h;
      f = f + g * q[j][i];
    }
    const long double h2 = f / (2 * h);
    for (int j = 1; j <= i - 1; ++j) {
      f = q[i][j];
      const long double g = c[j] - h2 * f;
      c[j] = g;
      for (int k = 1; k <= j; ++k) q[j][k] = q[j][k] - f * c[k] - g * q[i][k];
    }
    b[i] = h;
  }
  for (int i = 1; i <= n - 1; ++i) c[i] = c[i + 1];
  c[n] = 0;
  b[1] = 0;
  for (int i = 1; i <= n; ++i) {
    if (b[i] != 0 && i > 1)
      for (int j = 1; j <= i - 1; ++j) {
        long double g = 0;
        for (int k = 1; k <= i - 1; ++k) g = g + q[i][k] * q[k][j];
        for (int k = 1; k <= i - 1; ++k) q[k][j] = q[k][j] - g * q[k][i];
      }
    b[i] = q[i][i];
    q[i][i] = 1;
    for (int j = 1; j <= i - 1; ++j) q[i][j] = q[j][i] = 0;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) t[i][j] = 0;
  for (int i = 1; i <= n; ++i) {
    t[i][i] = b[i];
    if (i < n) t[i][i + 1] = t[i + 1][i] = c[i];
  }
}

void MatrixTraceNorms(int m, int n, arrayss& a, long double& trace, long double& norm2, long double& normF) {
  trace = 0;
  for (int i = 1; i <= std::min(m, n); ++i) trace = trace + a[i][i];
  long double squares = 0;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) squares = squares + a[i][j] * a[i][j];
  normF = std::sqrt(squares);

  // The largest eigenvalue of aT a is the square of the largest singular
  // value: found from a copy of the block's size, without forming aT a, whose
  // n x n elements a wide block could not afford and whose eigenvalues carry
  // the square of the block's condition.
  arrayss s(static_cast<std::size_t>(m) + 3, static_cast<std::size_t>(n) + 3);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) s[i][j] = a[i][j];
  int det_u = 0, det_v = 0;
  SingularValuesAndFactorSigns(m, n, s, kSvdEps, det_u, det_v);
  long double largest = 0;
  for (int i = 1; i <= std::min(m, n); ++i) largest = std::max(largest, std::fabs(s[i][i]));
  norm2 = largest;
  // The trace of aT a: the sum of the squares of the elements.
  a[0][0] = squares;
}

}  // namespace numora
