#include "analysis/numeric/eigen_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/analysis/numeric/eigen_lapack_fixtures.h"
#include "tests/analysis/numeric/matrix_test_util.h"

namespace numora {
namespace {

using testing::BlockEquals;
using testing::FromFlat;
using testing::FromRows;

struct Eigenvalue {
  long double re, im;
};

// Eigenvalues ordered as the reference: by real part, then imaginary part.
std::vector<Eigenvalue> Sorted(int n, const arraydd& u, const arraydd& v) {
  std::vector<Eigenvalue> out;
  for (int i = 1; i <= n; ++i) out.push_back({u[i], v[i]});
  std::sort(out.begin(), out.end(), [](const Eigenvalue& a, const Eigenvalue& b) {
    if (std::fabs(a.re - b.re) > 1e-9L) return a.re < b.re;
    return a.im < b.im;
  });
  return out;
}

// Largest |(xT y x)[i][j] - z[i][j]| over the n x n block.
long double SimilarityError(int n, const arrayss& x, const arrayss& y, const arrayss& z) {
  long double worst = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      long double sum = 0;
      for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) sum += x[k][i] * y[k][l] * x[l][j];
      worst = std::max(worst, std::fabs(sum - z[i][j]));
    }
  return worst;
}

// Largest deviation of xT x from the identity.
long double OrthogonalityError(int n, const arrayss& x) {
  long double worst = 0;
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b) {
      long double dot = 0;
      for (int i = 1; i <= n; ++i) dot += x[i][a] * x[i][b];
      worst = std::max(worst, std::fabs(dot - (a == b ? 1 : 0)));
    }
  return worst;
}

long double Trace(int n, const arrayss& a) {
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += a[i][i];
  return sum;
}

TEST(ReduceToHessenberg, PivotsByInterchangeAndEliminates) {
  // Column 1 below the diagonal holds 1 and 2: row 3 is the pivot, rows and
  // columns 2 and 3 are exchanged, then half of row 2 is eliminated from row 3.
  arrayss a = FromRows<arrayss>({{1, 2, 3}, {1, 4, 5}, {2, 6, 7}});
  ReduceToHessenberg(3, a);
  EXPECT_TRUE(BlockEquals(a, {{1, 4, 2}, {2, 10, 6}, {0, 2, 1}}));

  // The first of equal pivots wins: no interchange.
  arrayss b = FromRows<arrayss>({{1, 2, 3}, {-2, 4, 5}, {2, 6, 7}});
  ReduceToHessenberg(3, b);
  EXPECT_TRUE(BlockEquals(b, {{1, -1, 3}, {-2, -1, 5}, {0, -2, 12}}));

  // A column negligible against 1 is skipped and keeps its elements.
  arrayss c = FromRows<arrayss>({{1, 2, 3}, {1e-21L, 4, 5}, {1e-22L, 6, 7}});
  ReduceToHessenberg(3, c);
  EXPECT_TRUE(BlockEquals(c, {{1, 2, 3}, {1e-21L, 4, 5}, {1e-22L, 6, 7}}));
}

TEST(ReduceToHessenberg, RandomMatricesBecomeHessenbergKeepingEigenvalues) {
  const struct {
    int n;
    const double *a, *re, *im;
  } cases[] = {{5, fixtures::kGen5A, fixtures::kGen5Re, fixtures::kGen5Im},
               {8, fixtures::kGen8A, fixtures::kGen8Re, fixtures::kGen8Im}};
  // The same at any scale of the data: small columns are reduced like any
  // other, and the eigenvalues scale with the matrix.
  for (const auto& c : cases)
    for (long double scale : {1.0L, 1e-25L, 1e25L}) {
      SCOPED_TRACE(c.n);
      SCOPED_TRACE(static_cast<double>(scale));
      arrayss a = FromFlat<arrayss>(c.n, c.n, c.a);
      for (int i = 1; i <= c.n; ++i)
        for (int j = 1; j <= c.n; ++j) a[i][j] *= scale;
      const long double trace = Trace(c.n, a);
      ReduceToHessenberg(c.n, a);
      for (int i = 3; i <= c.n; ++i)
        for (int j = 1; j <= i - 2; ++j) EXPECT_EQ(a[i][j], 0) << i << "," << j;
      EXPECT_NEAR(Trace(c.n, a) / scale, trace / scale, 1e-14);

      arraydd u(c.n + 1), v(c.n + 1);
      ASSERT_EQ(HessenbergEigenQR(c.n, a, u, v, 1e-18L), 1);
      for (int i = 1; i <= c.n; ++i) {
        u[i] /= scale;
        v[i] /= scale;
      }
      const std::vector<Eigenvalue> got = Sorted(c.n, u, v);
      for (int i = 0; i < c.n; ++i) {
        EXPECT_NEAR(got[i].re, c.re[i], 1e-12) << i;
        EXPECT_NEAR(got[i].im, c.im[i], 1e-12) << i;
      }
    }
}

TEST(HessenbergEigenQR, SmallBlocksAndStorageOrder) {
  const long double r33 = std::sqrt(33.0L);
  const struct {
    const char* name;
    arrayss a;
    int n;
    std::vector<long double> u, v;
  } cases[] = {
      {"rotation: complex pair", FromRows<arrayss>({{0, -1}, {1, 0}}), 2, {0, 0}, {-1, 1}},
      {"already split", FromRows<arrayss>({{2, 0}, {0, 3}}), 2, {2, 3}, {0, 0}},
      {"two real roots, larger magnitude at the bottom",
       FromRows<arrayss>({{1, 2}, {3, 4}}),
       2,
       {-2 / ((5 + r33) / 2), (5 + r33) / 2},
       {0, 0}},
      {"upper triangular: each value at its row",
       FromRows<arrayss>({{5, 1, 2}, {0, -1, 3}, {0, 0, 7}}),
       3,
       {5, -1, 7},
       {0, 0, 0}},
      {"single element", FromRows<arrayss>({{-4}}), 1, {-4}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    arrayss a = c.a;
    arraydd u(c.n + 1, 99), v(c.n + 1, 99);
    ASSERT_EQ(HessenbergEigenQR(c.n, a, u, v, 1e-18L), 1);
    for (int i = 1; i <= c.n; ++i) {
      EXPECT_NEAR(u[i], c.u[i - 1], 1e-17L) << i;
      EXPECT_EQ(v[i], c.v[i - 1]) << i;
    }
  }
}

TEST(HessenbergEigenQR, DoubleRootTakesComplexBranchWithSignedZeros) {
  // p = -2, q = 1: w = 0 exactly.
  arrayss a = FromRows<arrayss>({{2, 1}, {-1, 0}});
  arraydd u(3), v(3);
  ASSERT_EQ(HessenbergEigenQR(2, a, u, v, 1e-18L), 1);
  EXPECT_EQ(u[1], 1);
  EXPECT_EQ(u[2], 1);
  EXPECT_EQ(v[2], 0);
  EXPECT_FALSE(std::signbit(v[2]));
  EXPECT_EQ(v[1], 0);
  EXPECT_TRUE(std::signbit(v[1]));
}

TEST(HessenbergEigenQR, CyclicPermutationsConvergeWithExceptionalShifts) {
  // The standard double shift of a cyclic permutation is zero and a sweep
  // only permutes it again; the exceptional shifts break the cycle. The
  // eigenvalues are the n-th roots of unity.
  for (int n : {3, 5}) {
    SCOPED_TRACE(n);
    arrayss a(n + 2, n + 2);
    for (int i = 1; i <= n; ++i) a[i % n + 1][i] = 1;
    arraydd u(n + 2), v(n + 2);
    ASSERT_EQ(HessenbergEigenQR(n, a, u, v, 1e-18L), 1);
    const std::vector<Eigenvalue> got = Sorted(n, u, v);
    arraydd ru(n + 2), rv(n + 2);
    for (int k = 1; k <= n; ++k) {
      ru[k] = std::cos(2 * k * 3.14159265358979323846L / n);
      rv[k] = std::sin(2 * k * 3.14159265358979323846L / n);
    }
    const std::vector<Eigenvalue> want = Sorted(n, ru, rv);
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(got[k].re, want[k].re, 1e-15L) << k;
      EXPECT_NEAR(got[k].im, want[k].im, 1e-15L) << k;
    }
  }

  // A value isolated below the cycle splits off first, at the last index.
  arrayss b = FromRows<arrayss>({{0, 0, 1, 2}, {1, 0, 0, 3}, {0, 1, 0, 4}, {0, 0, 0, 5}});
  arraydd ub(5), vb(5);
  ASSERT_EQ(HessenbergEigenQR(4, b, ub, vb, 1e-18L), 1);
  EXPECT_EQ(ub[4], 5);
  EXPECT_EQ(vb[4], 0);
}

TEST(HessenbergEigenQR, ToleranceNothingMeetsExhaustsTheBudget) {
  // With a negative tolerance no subdiagonal element is ever negligible: a
  // block of three rows takes sweep after sweep until n*n + 10 are spent.
  arrayss a = FromRows<arrayss>({{1, 2, 3}, {4, 5, 6}, {0, 7, 8}});
  arraydd u(4, 99), v(4, 99);
  EXPECT_EQ(HessenbergEigenQR(3, a, u, v, -1), -1);
  EXPECT_EQ(u[3], 99);  // nothing was found
}

TEST(TridiagonalizeSymmetric, SmallMatricesAreAlreadyReduced) {
  arrayss a = FromRows<arrayss>({{1, 2}, {2, 3}});
  arrayss q(4, 4), t(4, 4);
  arraydd b(3), c(3, 99);
  TridiagonalizeSymmetric(2, a, q, t, b, c);
  EXPECT_TRUE(BlockEquals(q, {{1, 0}, {0, 1}}));
  EXPECT_TRUE(BlockEquals(t, {{1, 2}, {2, 3}}));
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(c[1], 2);
  EXPECT_EQ(c[2], 0);

  // The last row has nothing off the diagonal: that step is skipped.
  arrayss a3 = FromRows<arrayss>({{1, 2, 0}, {2, 3, 0}, {0, 0, 5}});
  arrayss q3(5, 5), t3(5, 5);
  arraydd b3(4), c3(4, 99);
  TridiagonalizeSymmetric(3, a3, q3, t3, b3, c3);
  EXPECT_TRUE(BlockEquals(q3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  EXPECT_TRUE(BlockEquals(t3, {{1, 2, 0}, {2, 3, 0}, {0, 0, 5}}));
  EXPECT_EQ(c3[1], 2);
  EXPECT_EQ(c3[2], 0);
  EXPECT_EQ(c3[3], 0);
}

TEST(TridiagonalizeSymmetric, RandomSymmetricMatrices) {
  const struct {
    int n;
    const double *a, *eigen;
  } cases[] = {{4, fixtures::kSym4A, fixtures::kSym4Eigen}, {7, fixtures::kSym7A, fixtures::kSym7Eigen}};
  // Small and large data are reduced alike (the eigenvalues below are those
  // of the unscaled matrix).
  for (const auto& c : cases)
    for (long double scale : {1.0L, 1e-25L, 1e25L}) {
      SCOPED_TRACE(c.n);
      SCOPED_TRACE(static_cast<double>(scale));
      arrayss a = FromFlat<arrayss>(c.n, c.n, c.a);
      for (int i = 1; i <= c.n; ++i)
        for (int j = 1; j <= c.n; ++j) a[i][j] *= scale;
      const arrayss input = a;
      arrayss q(c.n + 2, c.n + 2), t(c.n + 2, c.n + 2);
      t[c.n][1] = 42;  // stale values outside the band are cleared
      arraydd b(c.n + 1), cc(c.n + 1);
      TridiagonalizeSymmetric(c.n, a, q, t, b, cc);

      EXPECT_EQ(a, input);  // only read
      EXPECT_LT(OrthogonalityError(c.n, q), 1e-16L);
      EXPECT_LT(SimilarityError(c.n, q, a, t) / scale, 1e-15L);
      for (int i = 1; i <= c.n; ++i)
        for (int j = 1; j <= c.n; ++j) {
          const long double want = i == j ? b[i] : i == j + 1 ? cc[j] : j == i + 1 ? cc[i] : 0;
          EXPECT_EQ(t[i][j], want) << i << "," << j;
        }
      EXPECT_EQ(cc[c.n], 0);
      // The reduction works upward from the last row, which it leaves alone.
      EXPECT_EQ(b[c.n], a[c.n][c.n]);

      arrayss work = t, vectors(c.n + 2, c.n + 2);
      ASSERT_TRUE(JacobiEigen(c.n, work, vectors, 1e-17L, 1000));
      std::vector<long double> values;
      for (int i = 1; i <= c.n; ++i) values.push_back(work[i][i] / scale);
      std::sort(values.begin(), values.end());
      for (int i = 0; i < c.n; ++i) EXPECT_NEAR(values[i], c.eigen[i], 1e-13) << i;
    }
}

TEST(JacobiEigen, RandomSymmetricMatricesAgainstReference) {
  const struct {
    int n;
    const double *a, *eigen;
  } cases[] = {{4, fixtures::kSym4A, fixtures::kSym4Eigen}, {7, fixtures::kSym7A, fixtures::kSym7Eigen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const arrayss original = FromFlat<arrayss>(c.n, c.n, c.a);
    arrayss a = original, v(c.n + 2, c.n + 2);
    ASSERT_TRUE(JacobiEigen(c.n, a, v, 1e-15L, 1000));

    std::vector<long double> values;
    for (int i = 1; i <= c.n; ++i) values.push_back(a[i][i]);
    std::sort(values.begin(), values.end());
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(values[i], c.eigen[i], 1e-13) << i;

    EXPECT_LT(OrthogonalityError(c.n, v), 1e-16L);
    // Column j of v belongs to a[j][j]: vT A v is the diagonal left in a.
    arrayss d(c.n + 2, c.n + 2);
    for (int i = 1; i <= c.n; ++i) d[i][i] = a[i][i];
    EXPECT_LT(SimilarityError(c.n, v, original, d), 1e-13L);
    // What is left off the diagonal is below the tolerance relative to the
    // diagonal elements beside it, and symmetric.
    for (int i = 1; i <= c.n; ++i)
      for (int j = 1; j <= c.n; ++j)
        if (i != j) {
          EXPECT_LE(std::fabs(a[i][j]), 1e-15L * std::sqrt(std::fabs(a[i][i] * a[j][j]))) << i << "," << j;
          EXPECT_EQ(a[i][j], a[j][i]);
        }
  }
}

TEST(JacobiEigen, OneRotationSettlesTwoByTwo) {
  arrayss a = FromRows<arrayss>({{2, 1}, {1, 2}});
  arrayss v(4, 4);
  ASSERT_TRUE(JacobiEigen(2, a, v, 1e-12L, 1));
  EXPECT_NEAR(a[1][1], 3, 1e-18L);
  EXPECT_NEAR(a[2][2], 1, 1e-18L);
  EXPECT_EQ(a[1][2], 0);
  EXPECT_EQ(a[2][1], 0);
  const long double h = std::sqrt(0.5L);
  EXPECT_NEAR(v[1][1], h, 1e-18L);
  EXPECT_NEAR(v[2][1], h, 1e-18L);
  EXPECT_NEAR(v[1][2], -h, 1e-18L);
  EXPECT_NEAR(v[2][2], h, 1e-18L);
}

TEST(JacobiEigen, ToleranceIsRelativeToTheDiagonal) {
  // Small data is rotated like any other: eigenvalues 1e-10 and 3e-10, not the
  // diagonal 2e-10 twice; the same matrix scaled by 1e20 gives the same
  // rotation, and so does the block beside a value a billion times larger.
  for (long double scale : {1.0L, 1e20L}) {
    SCOPED_TRACE(static_cast<double>(scale));
    arrayss a = FromRows<arrayss>({{1e9L * scale, 0, 0},
                                   {0, 2e-10L * scale, 1e-10L * scale},
                                   {0, 1e-10L * scale, 2e-10L * scale}});
    arrayss v(5, 5);
    ASSERT_TRUE(JacobiEigen(3, a, v, 1e-9L, 100000000));
    EXPECT_EQ(a[1][1], 1e9L * scale);
    EXPECT_NEAR(a[2][2] / scale, 3e-10L, 1e-28L);
    EXPECT_NEAR(a[3][3] / scale, 1e-10L, 1e-28L);
    EXPECT_NEAR(std::fabs(v[2][2]), std::sqrt(0.5L), 1e-18L);
  }
  // Elements beyond the doubles' range, and a spread no double-double holds:
  // the same answer from the sweeps in 80-bit arithmetic.
  for (long double big : {1e300L, 1e2000L}) {
    SCOPED_TRACE(static_cast<double>(std::log10(big)));
    const long double small = 1 / big;
    arrayss a = FromRows<arrayss>({{big, 0, 0}, {0, 2 * small, small}, {0, small, 2 * small}}), v(5, 5);
    ASSERT_TRUE(JacobiEigen(3, a, v, LDBL_EPSILON, 100000000));
    EXPECT_EQ(a[1][1], big);
    EXPECT_NEAR(a[2][2] / small, 3, 1e-18L);
    EXPECT_NEAR(a[3][3] / small, 1, 1e-18L);
    EXPECT_NEAR(v[2][2], std::sqrt(0.5L), 1e-18L);
    EXPECT_NEAR(v[3][2], std::sqrt(0.5L), 1e-18L);
  }
  // An element stays when it is at most eps times the geometric mean of its
  // diagonal elements, and is rotated away when it is larger.
  for (const auto& [off, rotated] : {std::pair{0.999e-9L, false}, std::pair{1.001e-9L, true}}) {
    arrayss a = FromRows<arrayss>({{4, off * 2}, {off * 2, 1}}), v(4, 4);
    ASSERT_TRUE(JacobiEigen(2, a, v, 1e-9L, 100000000));
    EXPECT_EQ(a[2][1] == 0, rotated);
  }
  // A zero matrix is diagonal already.
  arrayss zero(4, 4), v(4, 4);
  EXPECT_TRUE(JacobiEigen(2, zero, v, 1e-9L, 5));
}

TEST(JacobiEigen, ConvergenceAndRotationLimit) {
  const struct {
    const char* name;
    arrayss a;
    int n;
    long double eps;
    int jt;
    bool converged;
  } cases[] = {
      {"diagonal converges at once", FromRows<arrayss>({{4, 0, 0}, {0, -1, 0}, {0, 0, 2}}), 3, 1e-12L, 5,
       true},
      {"no rotation allowed", FromRows<arrayss>({{2, 1}, {1, 2}}), 2, 1e-12L, 0, false},
      // Exact zeros are negligible whatever eps is: equal diagonal elements
      // with nothing off the diagonal are not rotated (by 0/0).
      {"eps 0 on the identity", FromRows<arrayss>({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), 3, 0, 0, true},
      {"negative eps on a diagonal", FromRows<arrayss>({{4, 0}, {0, 2}}), 2, -1, 0, true},
      {"single element, eps 0", FromRows<arrayss>({{6}}), 1, 0, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    arrayss a = c.a, v(c.n + 2, c.n + 2);
    v[1][1] = 7;
    EXPECT_EQ(JacobiEigen(c.n, a, v, c.eps, c.jt), c.converged);
    EXPECT_EQ(a, c.a);  // nothing rotated, nothing turned into NaN
    for (int i = 1; i <= c.n; ++i)
      for (int j = 1; j <= c.n; ++j) EXPECT_EQ(v[i][j], i == j ? 1 : 0) << i << "," << j;
  }

  // A limit of jt rotations: one is not enough for a full 4 x 4 matrix.
  arrayss a = FromFlat<arrayss>(4, 4, fixtures::kSym4A), v(6, 6);
  EXPECT_FALSE(JacobiEigen(4, a, v, 1e-15L, 1));
  EXPECT_TRUE(JacobiEigen(4, a, v, 1e-15L, 1000));
}

TEST(MatrixTraceNorms, DiagonalAndRandomMatrices) {
  arrayss d = FromRows<arrayss>({{3, 0}, {0, 4}});
  long double trace = 0, norm2 = 0, normF = 0;
  MatrixTraceNorms(2, 2, d, trace, norm2, normF);
  EXPECT_EQ(trace, 7);
  EXPECT_EQ(normF, 5);
  EXPECT_EQ(norm2, 4);
  EXPECT_EQ(d[0][0], 25);
  EXPECT_TRUE(BlockEquals(d, {{3, 0}, {0, 4}}));

  const struct {
    int m, n;
    const double* a;
    double norm2, normF;
  } cases[] = {{5, 3, fixtures::kRect5x3A, fixtures::kRect5x3Norm2, fixtures::kRect5x3NormF},
               {3, 4, fixtures::kRect3x4A, fixtures::kRect3x4Norm2, fixtures::kRect3x4NormF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m * 10 + c.n);
    arrayss a = FromFlat<arrayss>(c.m, c.n, c.a);
    MatrixTraceNorms(c.m, c.n, a, trace, norm2, normF);
    long double diagonal = 0;
    for (int i = 1; i <= std::min(c.m, c.n); ++i) diagonal += c.a[(i - 1) * c.n + (i - 1)];
    EXPECT_EQ(trace, diagonal);
    EXPECT_NEAR(normF, c.normF, 1e-13);
    EXPECT_NEAR(norm2, c.norm2, 1e-12);
    // The trace of aT a is the sum of all squares.
    EXPECT_NEAR(a[0][0], normF * normF, 1e-10);
    for (int i = 1; i <= c.m; ++i)
      for (int j = 1; j <= c.n; ++j) EXPECT_EQ(a[i][j], c.a[(i - 1) * c.n + (j - 1)]) << i << "," << j;
  }
}

}  // namespace
}  // namespace numora
