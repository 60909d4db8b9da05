// JacobiEigen (eigen_routines.h): cyclic Jacobi sweeps over the matrix held in
// double-doubles.
//
// A rotation of rows p and q costs two products and a sum per element, done
// in double-doubles in the vector unit, four elements at a time
// (jacobi_rotation.h): the 80-bit unit takes several times as long for the
// same rotation, because it reads and writes each 80-bit element on its own.
// Each element is exact beyond the 80-bit precision, so the answer, rounded
// to 80 bits at the end, is at least as accurate as sweeps in 80-bit
// arithmetic. Matrices whose elements do not fit the doubles' range are swept
// in 80-bit arithmetic instead.
//
// Storage: row i of the matrix (and row j of the transposed eigenvector
// matrix) is a run of blocks of eight doubles, the high parts of four
// consecutive elements followed by their low parts; a block fills one cache
// line, so an element's two parts are read and written together.
//
// This file is built with -ffp-contract=off: the exact sums and products
// need every double operation rounded on its own.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/numeric/double_double.h"
#include "analysis/numeric/double_pair.h"
#include "analysis/numeric/eigen_routines.h"
#include "analysis/numeric/jacobi_rotation.h"

namespace numora {

namespace {

constexpr int kBlock = 4;  // elements per block
constexpr std::size_t kBlockDoubles = 2 * kBlock;

using jacobi_rotation::RotateRows;

// An n x n matrix of double-doubles in blocks, rows starting on a cache line.
class BlockMatrix {
 public:
  explicit BlockMatrix(int n)
      : blocks_((static_cast<std::size_t>(n) + kBlock - 1) / kBlock),
        stride_(blocks_ * kBlockDoubles),
        store_(stride_ * static_cast<std::size_t>(n) + kBlockDoubles, 0.0) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(store_.data());
    base_ = store_.data() + ((64 - at % 64) % 64) / sizeof(double);
  }

  std::size_t Blocks() const { return blocks_; }
  double* Row(int i) { return base_ + static_cast<std::size_t>(i) * stride_; }

  double& Hi(int i, int j) { return Row(i)[Offset(j)]; }
  double& Lo(int i, int j) { return Row(i)[Offset(j) + kBlock]; }
  long double Get(int i, int j) { return Joined(Hi(i, j), Lo(i, j)); }
  void SetPair(int i, int j, const dd::Pair<double>& v) {
    Hi(i, j) = v.hi;
    Lo(i, j) = v.lo;
  }
  dd::Pair<double> GetPair(int i, int j) { return {Hi(i, j), Lo(i, j)}; }

 private:
  static std::size_t Offset(int j) {
    const std::size_t k = static_cast<std::size_t>(j);
    return k / kBlock * kBlockDoubles + k % kBlock;
  }

  std::size_t blocks_, stride_;
  std::vector<double> store_;
  double* base_;
};

// An 80-bit value as an exact double-double.
dd::Pair<double> PairOf(long double x) {
  double hi, lo;
  if (!SplitExactly(x, hi, lo)) return {static_cast<double>(x), 0};
  return {hi, lo};
}

// An off-diagonal element is negligible when it is exactly 0 or at most eps
// times the geometric mean of its two diagonal elements (each square root
// taken alone, so that neither the product nor the mean under- or
// overflows).
bool OffDiagonalNegligible(long double apq, long double app, long double aqq, long double eps) {
  return apq == 0 || std::fabs(apq) <= eps * std::sqrt(std::fabs(app)) * std::sqrt(std::fabs(aqq));
}

// The rotation that annihilates the off-diagonal element apq of the pair
// (p, q): t = tan(phi), |phi| <= pi/4, c = cos(phi), s = sin(phi). Equal
// diagonal elements turn by -pi/4 times the element's sign, so that element
// (p, p) takes the larger eigenvalue of the pair.
struct Rotation {
  long double t, c, s;
};

Rotation RotationFor(long double apq, long double app, long double aqq) {
  const long double theta = (aqq - app) / (2 * apq);
  const long double sign = (aqq - app > 0) == (apq > 0) ? 1 : -1;
  const long double abs_theta = std::fabs(theta);
  const long double t =
      sign / (abs_theta > 1e2000L ? 2 * abs_theta : abs_theta + std::sqrt(1 + abs_theta * abs_theta));
  const long double c = 1 / std::sqrt(1 + t * t);
  return {t, c, t * c};
}

// Sweeps in 80-bit arithmetic over a and v (1-based, v the identity on
// entry), for matrices whose elements do not all fit the doubles' range.
bool ExtendedSweeps(int n, arrayss& a, arrayss& v, long double eps, int jt) {
  int count = 0;
  for (;;) {
    bool rotated = false;
    for (int p = 1; p <= n - 1; ++p)
      for (int q = p + 1; q <= n; ++q) {
        const long double apq = a[q][p], app = a[p][p], aqq = a[q][q];
        if (OffDiagonalNegligible(apq, app, aqq, eps)) continue;
        if (count >= jt) return false;
        ++count;
        rotated = true;
        const auto [t, c, s] = RotationFor(apq, app, aqq);
        a[p][p] = app - t * apq;
        a[q][q] = aqq + t * apq;
        a[q][p] = a[p][q] = 0;
        for (int k = 1; k <= n; ++k) {
          if (k == p || k == q) continue;
          const long double akp = a[k][p], akq = a[k][q];
          const long double np = c * akp - s * akq, nq = s * akp + c * akq;
          a[k][p] = a[p][k] = np;
          a[k][q] = a[q][k] = nq;
        }
        for (int k = 1; k <= n; ++k) {
          const long double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    if (!rotated) return true;
  }
}

// Makes m symmetric again after rotations of the given rows: every other
// row's elements in their columns are copied from them.
void MirrorColumns(int n, const std::vector<int>& rows, BlockMatrix& m) {
  std::size_t r = 0;
  for (int k = 0; k < n; ++k) {
    if (r < rows.size() && rows[r] == k) {  // rows ascend
      ++r;
      continue;
    }
    for (int j : rows) {
      m.Hi(k, j) = m.Hi(j, k);
      m.Lo(k, j) = m.Lo(j, k);
    }
  }
}

// The rows of the index blocks one sweep takes at a time: the rotations of
// pairs from two blocks read and write only the rows of those blocks, which
// stay in the processor's cache meanwhile.
constexpr int kIndexBlock = 16;

// Sweeps over m, the matrix in double-doubles, and w, the transposed
// eigenvector matrix (row j the eigenvector of m's diagonal element j), both
// 0-based. A sweep takes the pairs (p, q), p < q, block pair by block pair:
// for index blocks I <= J, every p in I with every q in J. A rotation updates
// rows p and q, and columns p and q only in the rows of I and J; the other
// rows' elements in those columns are copied from the rows of I and J when
// the block pair is done.
bool DoubleDoubleSweeps(int n, BlockMatrix& m, BlockMatrix& w, long double eps, int jt) {
  int count = 0;
  std::vector<int> rows;  // the rows of I and J
  for (;;) {
    bool rotated = false;
    for (int i0 = 0; i0 < n; i0 += kIndexBlock)
      for (int j0 = i0; j0 < n; j0 += kIndexBlock) {
        const int i1 = std::min(i0 + kIndexBlock, n), j1 = std::min(j0 + kIndexBlock, n);
        rows.clear();
        for (int k = i0; k < i1; ++k) rows.push_back(k);
        if (j0 != i0)
          for (int k = j0; k < j1; ++k) rows.push_back(k);
        bool touched = false;
        for (int p = i0; p < i1; ++p)
          for (int q = std::max(j0, p + 1); q < j1; ++q) {
            const long double apq = m.Get(q, p), app = m.Get(p, p), aqq = m.Get(q, q);
            if (OffDiagonalNegligible(apq, app, aqq, eps)) continue;
            if (count >= jt) {
              if (touched) MirrorColumns(n, rows, m);
              return false;
            }
            ++count;
            rotated = touched = true;
            const Rotation r = RotationFor(apq, app, aqq);
            const dd::Pair<double> cp = PairOf(r.c), sp = PairOf(r.s), tp = PairOf(r.t);
            const double cs[4] = {cp.hi, cp.lo, sp.hi, sp.lo};

            // The diagonal pair from t, the element rotated away exactly 0.
            const dd::Pair<double> t_pq = dd::Mul(m.GetPair(q, p), tp, dd::Split(tp.hi));
            const dd::Pair<double> new_pp = dd::Sub(m.GetPair(p, p), t_pq);
            const dd::Pair<double> new_qq = dd::Add(m.GetPair(q, q), t_pq);

            RotateRows(m.Row(p), m.Row(q), m.Blocks(), cs);
            for (int k : rows) {
              m.Hi(k, p) = m.Hi(p, k);
              m.Lo(k, p) = m.Lo(p, k);
              m.Hi(k, q) = m.Hi(q, k);
              m.Lo(k, q) = m.Lo(q, k);
            }
            m.SetPair(p, p, new_pp);
            m.SetPair(q, q, new_qq);
            m.SetPair(p, q, {0, 0});
            m.SetPair(q, p, {0, 0});
            RotateRows(w.Row(p), w.Row(q), w.Blocks(), cs);
          }
        if (touched) MirrorColumns(n, rows, m);
      }
    if (!rotated) return true;
  }
}

// The smallest magnitude, relative to the largest, that the double-double
// sweeps take: products and sums of smaller elements would lose digits to the
// doubles' gradual underflow.
constexpr int kNarrowestExponent = -800;

}  // namespace

bool JacobiEigen(int n, arrayss& a, arrayss& v, long double eps, int jt) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) v[i][j] = i == j ? 1 : 0;
  if (n < 2) return true;

  // The matrix scaled by a power of two (exactly) to a largest magnitude
  // near 1; the double-double sweeps take it when every other nonzero element
  // then lies within the doubles' range with room to spare.
  long double big = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(a[i][j]));
  if (big == 0) return true;
  const int exponent = std::ilogb(big);
  bool fits = std::isfinite(big);
  for (int i = 1; i <= n && fits; ++i)
    for (int j = 1; j <= n && fits; ++j)
      fits = a[i][j] == 0 || std::ilogb(a[i][j]) - exponent >= kNarrowestExponent;
  if (!fits) return ExtendedSweeps(n, a, v, eps, jt);

  BlockMatrix m(n), w(n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) m.SetPair(i, j, PairOf(std::scalbn(a[i + 1][j + 1], -exponent)));
    w.Hi(i, i) = 1;
  }
  const bool converged = DoubleDoubleSweeps(n, m, w, eps, jt);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      a[i + 1][j + 1] = std::scalbn(m.Get(i, j), exponent);
      v[i + 1][j + 1] = w.Get(j, i);
    }
  return converged;
}

}  // namespace numora
