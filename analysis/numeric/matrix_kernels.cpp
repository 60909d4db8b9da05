#include "analysis/numeric/matrix_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace numora {
namespace {

constexpr long double kDeterminantSnap = 1e-10L;
constexpr double kInverseSnap = 1e-8;
constexpr long double kProductZero = 1e-9L;
constexpr double kRankSnap = 1e-5;

// A fresh value within t of 0 becomes 0; then, tested again, within t of 1 becomes 1.
template <class T>
inline T Snap(T v, T t) {
  if (std::fabs(v) < t) v = 0;
  if (std::fabs(v - 1) < t) v = 1;
  return v;
}

// The same snap for extended values, as a rarely taken branch: x87 has no
// cheap select, and a conditional move would chain every element's update to
// its comparisons.
[[gnu::noinline]] long double SnapSlow(long double v, long double t) { return Snap(v, t); }

inline long double SnapRare(long double v, long double t) {
  if (__builtin_expect(std::fabs(v) < t || std::fabs(v - 1) < t, 0)) return SnapSlow(v, t);
  return v;
}

}  // namespace

// The elimination runs over panels of kPanel pivot columns. Within a panel the
// pivots are found and the panel's columns eliminated as usual; the columns to
// its right then receive the panel's updates element by element, in pivot
// order and with the same factors and snapping, so every element goes through
// exactly the operations of the column-by-column elimination while it stays
// in a register. Columns 1..p of the rows below pivot p are never read again
// (neither as a pivot column nor on the diagonal), so they are not formed.
long double DeterminantExt(int n, const arrayss& a) {
  constexpr int kPanel = 24;
  arrayss w(n + 2, n + 2);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) w[i][j] = a[i][j];
  arrayss factors(n + 2, kPanel);  // factors[i][q - p0]: row i's factor for pivot q

  long double sign = 1;
  for (int p0 = 1; p0 <= n; p0 += kPanel) {
    const int p1 = std::min(p0 + kPanel - 1, n);
    for (int q = p0; q <= p1; ++q) {
      if (w[q][q] == 0) {
        int found = 0;
        for (int i = q + 1; i <= n; ++i)
          if (w[i][q] != 0) {
            found = i;
            break;
          }
        if (found == 0) return 0;
        w.SwapRows(found, q);
        factors.SwapRows(found, q);  // pending updates travel with their row
        sign = -sign;
      }
      const long double r = 1 / w[q][q];
      const long double* pivot = w[q];
      for (int i = q + 1; i <= n; ++i) {
        long double* row = w[i];
        const long double f = row[q] * r;
        factors[i][q - p0] = f;
        for (int j = q + 1; j <= p1; ++j) row[j] = SnapRare(row[j] - pivot[j] * f, kDeterminantSnap);
      }
    }
    // Rows in order, so a pivot row of this panel is complete before it is used.
    for (int i = p0 + 1; i <= n; ++i) {
      long double* row = w[i];
      const long double* f = factors[i];
      const int last = std::min(i - 1, p1);
      int j = p1 + 1;
      for (; j + 1 <= n; j += 2) {  // two independent chains
        long double v0 = row[j], v1 = row[j + 1];
        for (int q = p0; q <= last; ++q) {
          const long double fq = f[q - p0];
          const long double* pivot = w[q];
          v0 = SnapRare(v0 - pivot[j] * fq, kDeterminantSnap);
          v1 = SnapRare(v1 - pivot[j + 1] * fq, kDeterminantSnap);
        }
        row[j] = v0;
        row[j + 1] = v1;
      }
      for (; j <= n; ++j) {
        long double v = row[j];
        for (int q = p0; q <= last; ++q) v = SnapRare(v - w[q][j] * f[q - p0], kDeterminantSnap);
        row[j] = v;
      }
    }
  }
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

  for (int i = 1; i <= n; ++i) {
    if (w[i][i] == 0) {
      int found = 0;
      for (int j = i + 1; j <= n; ++j)
        if (w[j][i] != 0) {
          found = j;
          break;
        }
      if (found == 0) {
        flag = 1;
        return;
      }
      for (int c = i; c <= width; ++c) std::swap(w[i][c], w[found][c]);
    }
    double* pivot = w[i];
    const double r = 1 / pivot[i];
    for (int c = i; c <= width; ++c) pivot[c] = pivot[c] * r;
    for (int j = 1; j <= n; ++j) {
      if (j == i) continue;
      double* row = w[j];
      const double f = row[i];
      for (int c = i; c <= width; ++c) row[c] = Snap(row[c] - pivot[c] * f, kInverseSnap);
    }
  }

  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = w[i][n + j];
}

// Four columns of c at a time: their four sums stay in registers while l runs
// 1..k, each element still gathering its terms from 0 in order l = 1..k, and
// the four columns of b are first packed side by side so that the inner loop
// reads them contiguously.
void MultiplyExt(int m, int k, int n, const arrayss& a, const arrayss& b, arrayss& c) {
  constexpr int kStrip = 4;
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
      long double* out = c[i] + j0;
      out[0] = std::fabs(s0) < kProductZero ? 0 : s0;
      out[1] = std::fabs(s1) < kProductZero ? 0 : s1;
      out[2] = std::fabs(s2) < kProductZero ? 0 : s2;
      out[3] = std::fabs(s3) < kProductZero ? 0 : s3;
    }
  }
  for (; j0 <= n; ++j0)
    for (int i = 1; i <= m; ++i) {
      long double sum = 0;
      for (int l = 1; l <= k; ++l) sum = sum + a[i][l] * b[l][j0];
      c[i][j0] = std::fabs(sum) < kProductZero ? 0 : sum;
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

void TransposeMatrix(int m, int n, arrays& a) {
  arrays t(m + n + 2, m + n + 2);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) t[i][j] = a[i][j];
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) a[i][j] = t[j][i];
}

int MatrixRank(int m, int n, arrays& a) {
  arrays w(m + 3, n + 3);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) w[i][j] = a[i][j];

  // One pivot row after the other; each seeks its pivot from the column after
  // the previous pivot's, so the result is a row-echelon form.
  int c = 1;
  for (int i = 1; i <= m && c <= n; ++i) {
    bool have_pivot = false;
    while (c <= n) {
      if (w[i][c] != 0) {
        have_pivot = true;
        break;
      }
      int found = 0;
      for (int j = i + 1; j <= m; ++j)
        if (w[j][c] != 0) {
          found = j;
          break;
        }
      if (found != 0) {
        for (int l = 1; l <= n; ++l) std::swap(w[i][l], w[found][l]);
        have_pivot = true;
        break;
      }
      ++c;
    }
    if (!have_pivot) break;

    double* pivot = w[i];
    const double r = 1 / pivot[c];
    for (int l = 1; l <= n; ++l) pivot[l] = pivot[l] * r;
    for (int j = i + 1; j <= m; ++j) {
      double* row = w[j];
      const double f = row[c];
      for (int l = 1; l <= n; ++l) row[l] = Snap(row[l] - pivot[l] * f, kRankSnap);
    }
    ++c;
  }

  int rank = 0;
  for (int i = 1; i <= m; ++i) {
    bool nonzero = false;
    for (int j = 1; j <= n; ++j) {
      a[i][j] = w[i][j];
      if (w[i][j] != 0) nonzero = true;
    }
    if (nonzero) ++rank;
  }
  return rank;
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
