#include "analysis/numeric/matrix_decompositions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/numeric/matrix_kernels.h"
#include "tests/analysis/numeric/matrix_lapack_fixtures.h"
#include "tests/analysis/numeric/matrix_test_util.h"

namespace numora {
namespace {

using testing::BlockEquals;
using testing::BlockNear;
using testing::FromFlat;
using testing::FromRows;

// Largest |(x y)[i][j] - z[i][j]| over the m x n block, x m x k, y k x n.
long double ProductError(int m, int k, int n, const arrayss& x, const arrayss& y, const arrayss& z) {
  long double worst = 0;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      long double sum = 0;
      for (int l = 1; l <= k; ++l) sum += x[i][l] * y[l][j];
      worst = std::max(worst, std::fabs(sum - z[i][j]));
    }
  return worst;
}

// Largest deviation of the first `cols` columns of q (rows x rows) from orthonormal.
long double ColumnOrthogonalityError(int rows, int cols, const arrayss& q) {
  long double worst = 0;
  for (int a = 1; a <= cols; ++a)
    for (int b = 1; b <= cols; ++b) {
      long double dot = 0;
      for (int i = 1; i <= rows; ++i) dot += q[i][a] * q[i][b];
      worst = std::max(worst, std::fabs(dot - (a == b ? 1 : 0)));
    }
  return worst;
}

TEST(LuDecompose, FactorsAndFailures) {
  arrayss a = FromRows<arrayss>({{4, 3}, {6, 3}});
  arrayss l(4, 4), u(4, 4);
  ASSERT_EQ(LuDecompose(2, a, l, u), 1);
  EXPECT_TRUE(BlockEquals(l, {{1, 0}, {1.5, 1}}));
  EXPECT_TRUE(BlockEquals(u, {{4, 3}, {0, -1.5}}));
  EXPECT_TRUE(BlockEquals(a, {{4, 3}, {1.5, -1.5}}));

  // No pivoting: a zero (or negligible against 1) leading pivot fails and
  // leaves l and u alone.
  for (long double pivot : {0.0L, 1e-20L}) {
    arrayss b = FromRows<arrayss>({{pivot, 1}, {1, 0}});
    arrayss l2(4, 4), u2(4, 4);
    l2[1][1] = u2[1][1] = 7;
    EXPECT_EQ(LuDecompose(2, b, l2, u2), -1) << static_cast<double>(pivot);
    EXPECT_EQ(l2[1][1], 7);
    EXPECT_EQ(u2[1][1], 7);
  }

  // The last pivot is not tested.
  arrayss singular = FromRows<arrayss>({{1, 1}, {1, 1}});
  EXPECT_EQ(LuDecompose(2, singular, l, u), 1);
  EXPECT_EQ(u[2][2], 0);
}

TEST(LuDecompose, ReproducesAWellConditionedMatrix) {
  arrayss a = FromFlat<arrayss>(7, 7, fixtures::kSquare7A);
  const arrayss input = a;
  arrayss l(9, 9), u(9, 9);
  ASSERT_EQ(LuDecompose(7, a, l, u), 1);
  for (int i = 1; i <= 7; ++i)
    for (int k = i + 1; k <= 7; ++k) {
      EXPECT_EQ(l[i][k], 0);
      EXPECT_EQ(u[k][i], 0);
    }
  EXPECT_LT(ProductError(7, 7, 7, l, u, input), 1e-15L * 20);
}

TEST(QrDecompose, WideIsRefusedAndZeroColumnFails) {
  arrayss wide = FromRows<arrayss>({{1, 2, 3}, {4, 5, 6}});
  const arrayss before = wide;
  arrayss q(4, 4);
  q[1][1] = 9;
  EXPECT_EQ(QrDecompose(2, 3, wide, q), 0);
  EXPECT_EQ(wide, before);
  EXPECT_EQ(q[1][1], 9);

  arrayss zero_column = FromRows<arrayss>({{0, 1}, {0, 2}, {0, 3}});
  arrayss q3(5, 5);
  EXPECT_EQ(QrDecompose(3, 2, zero_column, q3), 0);
}

TEST(QrDecompose, SquareUsesOneReflectionLess) {
  // Two reflections for a 3 x 3 matrix: the last diagonal element keeps its sign.
  arrayss a = FromRows<arrayss>({{1, 0, 0}, {0, 1, 0}, {0, 0, -1}});
  arrayss q(5, 5);
  ASSERT_EQ(QrDecompose(3, 3, a, q), 1);
  EXPECT_EQ(a[3][3], -1);
  EXPECT_EQ(a[1][1], -1);
  EXPECT_EQ(a[2][2], -1);
}

TEST(QrDecompose, ReproducesMatrices) {
  struct Case {
    int m, n;
    const double* values;
  };
  const Case cases[] = {
      {4, 4, fixtures::kSquare4A}, {7, 7, fixtures::kSquare7A}, {5, 3, fixtures::kTall5x3A}};
  for (const Case& c : cases) {
    arrayss a = FromFlat<arrayss>(c.m, c.n, c.values);
    const arrayss input = a;
    arrayss q(c.m + 2, c.m + 2);
    ASSERT_EQ(QrDecompose(c.m, c.n, a, q), 1) << c.m << " x " << c.n;
    for (int j = 1; j <= c.n; ++j)
      for (int i = j + 1; i <= c.m; ++i) EXPECT_EQ(a[i][j], 0) << "R below the diagonal";
    EXPECT_LT(ColumnOrthogonalityError(c.m, c.m, q), 1e-17L);
    EXPECT_LT(ProductError(c.m, c.m, c.n, q, a, input), 1e-16L * 20);
  }
}

TEST(TransposeExt, RoundsThroughDouble) {
  const long double third = 1.0L / 3;
  arrayss a = FromRows<arrayss>({{third, 2, 3}, {4, 5, 6}, {0, 0, 0}});
  TransposeExt(2, 3, a);
  EXPECT_EQ(a[1][1], static_cast<long double>(static_cast<double>(third)));
  EXPECT_NE(a[1][1], third);
  EXPECT_TRUE(BlockEquals(a, {{a[1][1], 4, 3}, {2, 5, 6}, {3, 6, 0}}));
}

TEST(InvertGaussJordan, WorksInDouble) {
  arrayss a = FromRows<arrayss>({{1.0L / 3, 0}, {0, 4}});
  int flag = -5;
  InvertGaussJordan(2, a, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(a[1][1], static_cast<long double>(static_cast<double>(a[1][1])));
  EXPECT_NEAR(static_cast<double>(a[1][1]), 3.0, 1e-15);
  EXPECT_EQ(a[2][2], 0.25L);

  arrayss singular = FromRows<arrayss>({{1, 2}, {2, 4}});
  const arrayss before = singular;
  InvertGaussJordan(2, singular, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(singular, before);
}

TEST(InvertExtended, InverseAndPartialResult) {
  arrayss a = FromFlat<arrayss>(7, 7, fixtures::kSquare7A);
  int flag = -5;
  InvertExtended(7, a, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(BlockNear(a, 7, 7, fixtures::kSquare7Inverse, 1e-13L));

  // [[1, 2], [2, 4]]: the larger pivot 2 of the first column comes first and
  // reduces the other row to [0, 0 | 1, -0.5]; the second column has no
  // pivot, and the right half is what remains.
  arrayss singular = FromRows<arrayss>({{1, 2}, {2, 4}});
  InvertExtended(2, singular, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(BlockEquals(singular, {{0, 0.5}, {1, -0.5}}));

  // Small elements of an inverse are data, whatever their scale.
  arrayss big = FromRows<arrayss>({{1e13L}});
  InvertExtended(1, big, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(big[1][1], 1 / 1e13L);
  arrayss big2 = FromRows<arrayss>({{1e13L, 1}, {0, 1}});
  InvertExtended(2, big2, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(BlockEquals(big2, {{1 / 1e13L, -(1 / 1e13L)}, {0, 1}}));

  // A missing pivot in the first column keeps the pivot row for the next column.
  arrayss skip = FromRows<arrayss>({{0, 2}, {0, 4}});
  InvertExtended(2, skip, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(BlockEquals(skip, {{0, 0.25}, {1, -0.5}}));

  // Rows that depend on one another to within rounding: singular, the
  // computed right half left in a.
  arrayss dependent = FromRows<arrayss>({{0.1L, 0.7L, 0.3L}, {0.3L, 2.1L, 0.9L}, {0.2L, 0.5L, 0.4L}});
  InvertExtended(3, dependent, flag);
  EXPECT_EQ(flag, 1);
}

TEST(GeneralizedInverseMinus, RightAndLeftInverses) {
  const arrayss a = FromRows<arrayss>({{1, 0, 0}, {0, 1, 0}});
  arrayss right(5, 5), left(5, 5);
  GeneralizedInverseMinus(2, 3, a, right, left);
  EXPECT_EQ(right[0][0], 1);
  EXPECT_TRUE(BlockEquals(right, {{1, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(left[0][0], -1);
  // The failed left inverse is diag(1, 1, 0) times A transposed.
  EXPECT_TRUE(BlockEquals(left, {{1, 0}, {0, 1}, {0, 0}}));

  // Full column rank: the left inverse is the Moore-Penrose inverse.
  const arrayss tall = FromFlat<arrayss>(5, 3, fixtures::kTall5x3A);
  arrayss right2(8, 8), left2(8, 8);
  GeneralizedInverseMinus(5, 3, tall, right2, left2);
  EXPECT_EQ(left2[0][0], 1);
  EXPECT_EQ(right2[0][0], -1);
  EXPECT_TRUE(BlockNear(left2, 3, 5, fixtures::kTall5x3Pinv, 1e-12L));
}

TEST(PlaneRotation, Cases) {
  struct Case {
    long double f, g, co, si, d, r;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 1},               // nothing to rotate
      {3, 4, 0.6L, 0.8L, 5, 1 / 0.6L},  // |f| <= |g|: d has the sign of g
      {-4, 3, 0.8L, -0.6L, -5, -0.6L},  // |f| > |g|: d has the sign of f, r = sin
      {0, -2, 0, 1, -2, 1},             // cos = 0 keeps r = 1
      {5, 0, 1, 0, 5, 0},
  };
  for (const Case& c : cases) {
    arraydd fg{0, c.f, c.g}, cs(3);
    PlaneRotation(fg, cs);
    EXPECT_NEAR(cs[1], c.co, 1e-18L) << static_cast<double>(c.f) << ", " << static_cast<double>(c.g);
    EXPECT_NEAR(cs[2], c.si, 1e-18L) << static_cast<double>(c.f) << ", " << static_cast<double>(c.g);
    EXPECT_EQ(fg[1], c.d) << static_cast<double>(c.f) << ", " << static_cast<double>(c.g);
    EXPECT_NEAR(fg[2], c.r, 1e-17L) << static_cast<double>(c.f) << ", " << static_cast<double>(c.g);
  }
}

TEST(SvdStoreFactors, DiagonalSuperdiagonalAndTransposedV) {
  arrayss a(4, 5), v(5, 5);
  v[1][2] = 7;
  v[2][1] = 8;
  const arraydd s{0, 3, 2, 9}, e{0, 0.5L, 0.25L, 0.125L};
  SvdStoreFactors(2, 3, a, v, e, s);  // m < n: the last superdiagonal element too
  EXPECT_TRUE(BlockEquals(a, {{3, 0.5L, 0}, {0, 2, 0.25L}}));
  EXPECT_EQ(v[1][2], 8);
  EXPECT_EQ(v[2][1], 7);

  arrayss tall(5, 4), w(4, 4);
  SvdStoreFactors(3, 2, tall, w, e, s);
  EXPECT_TRUE(BlockEquals(tall, {{3, 0.5L}, {0, 2}, {0, 0}}));
  EXPECT_EQ(tall[2][3], 0);
}

TEST(SingularValueDecompose, SignAndOrder) {
  arrayss a = FromRows<arrayss>({{-3}});
  arrayss u(3, 3), v(3, 3);
  ASSERT_EQ(SingularValueDecompose(1, 1, a, u, v, 1e-18L), 1);
  EXPECT_EQ(a[1][1], 3);
  EXPECT_EQ(u[1][1], 1);
  EXPECT_EQ(v[1][1], -1);

  arrayss d = FromRows<arrayss>({{1, 0}, {0, 3}});
  arrayss u2(4, 4), v2(4, 4);
  ASSERT_EQ(SingularValueDecompose(2, 2, d, u2, v2, 1e-18L), 1);
  EXPECT_TRUE(BlockEquals(d, {{3, 0}, {0, 1}}));
  // The reflection of the first column leaves -1 in u[1][1], whose sign moves
  // into v; sorting then exchanges the columns of u and v.
  EXPECT_TRUE(BlockEquals(u2, {{0, -1}, {1, 0}}));
  EXPECT_TRUE(BlockEquals(v2, {{0, 1}, {-1, 0}}));
}

TEST(SingularValueDecompose, MatchesLapackAndReproducesTheMatrix) {
  struct Case {
    int m, n;
    const double* values;
    const double* singular;
  };
  const Case cases[] = {{4, 4, fixtures::kSquare4A, fixtures::kSquare4Singular},
                        {7, 7, fixtures::kSquare7A, fixtures::kSquare7Singular},
                        {5, 3, fixtures::kTall5x3A, fixtures::kTall5x3Singular},
                        {3, 5, fixtures::kWide3x5A, fixtures::kWide3x5Singular}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m << " x " << c.n);
    arrayss a = FromFlat<arrayss>(c.m, c.n, c.values);
    const arrayss input = a;
    const int big = std::max(c.m, c.n) + 3;
    arrayss u(big, big), v(big, big);
    ASSERT_EQ(SingularValueDecompose(c.m, c.n, a, u, v, 1e-18L), 1);
    const int q = std::min(c.m, c.n);
    for (int i = 1; i <= c.m; ++i)
      for (int j = 1; j <= c.n; ++j) {
        if (i == j) {
          EXPECT_NEAR(a[i][i], c.singular[i - 1], 1e-13L * c.singular[0]);
          if (i > 1) {
            EXPECT_GE(a[i - 1][i - 1], a[i][i]);
          }
        } else {
          EXPECT_EQ(a[i][j], 0);
        }
      }
    // u is orthogonal, all m columns of it (a tall matrix's beyond n
    // complete the basis); v's rows are orthonormal.
    EXPECT_LT(ColumnOrthogonalityError(c.m, c.m, u), 1e-16L);
    arrayss vt = v;
    for (int i = 1; i <= c.n; ++i)
      for (int j = 1; j <= c.n; ++j) vt[i][j] = v[j][i];
    EXPECT_LT(ColumnOrthogonalityError(c.n, c.n, vt), 1e-16L);
    // input = u S v over the leading q columns of u.
    arrayss us(big, big);
    for (int i = 1; i <= c.m; ++i)
      for (int k = 1; k <= q; ++k) us[i][k] = u[i][k] * a[k][k];
    EXPECT_LT(ProductError(c.m, q, c.n, us, v, input), 1e-15L * c.singular[0]);
  }
}

TEST(SingularValueDecompose, NotANumberExhaustsTheBudget) {
  arrayss a = FromRows<arrayss>({{1, 2}, {3, std::nanl("")}});
  arrayss u(4, 4), v(4, 4);
  EXPECT_EQ(SingularValueDecompose(2, 2, a, u, v, 1e-9L), -1);

  arrayss b = FromRows<arrayss>({{1, 2}, {3, std::nanl("")}});
  arrayss ap(4, 4);
  ap[1][1] = 42;
  EXPECT_EQ(PseudoInverseSvd(2, 2, b, ap, u, v, 1e-9L), -1);
  EXPECT_EQ(ap[1][1], 42);
}

TEST(PseudoInverseSvd, KnownInverses) {
  arrayss zero(4, 5), ap(5, 5), u(5, 5), v(5, 5);
  ap[1][1] = ap[3][2] = 42;
  ASSERT_EQ(PseudoInverseSvd(2, 3, zero, ap, u, v, 1e-9L), 1);
  EXPECT_TRUE(BlockEquals(ap, {{0, 0}, {0, 0}, {0, 0}}));

  // Rank one: the pseudo-inverse of [[1, 1], [1, 1]] is a quarter of it.
  arrayss ones = FromRows<arrayss>({{1, 1}, {1, 1}});
  ASSERT_EQ(PseudoInverseSvd(2, 2, ones, ap, u, v, 1e-9L), 1);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(ap[i][j], 0.25L, 1e-17L);

  struct Case {
    int m, n;
    const double* values;
    const double* pinv;
  };
  const Case cases[] = {{5, 3, fixtures::kTall5x3A, fixtures::kTall5x3Pinv},
                        {3, 5, fixtures::kWide3x5A, fixtures::kWide3x5Pinv}};
  for (const Case& c : cases) {
    arrayss a = FromFlat<arrayss>(c.m, c.n, c.values);
    arrayss p(8, 8), uu(8, 8), vv(8, 8);
    ASSERT_EQ(PseudoInverseSvd(c.m, c.n, a, p, uu, vv, 1e-18L), 1);
    EXPECT_TRUE(BlockNear(p, c.n, c.m, c.pinv, 1e-13L)) << c.m << " x " << c.n;
  }
}

// A tall system needs only min(m, n) columns of the left factor: a u of exactly
// that width (with the spare row and column 0) gives the very same inverse,
// singular values and right factor as a square one.
TEST(PseudoInverseSvd, NarrowLeftFactorGivesIdenticalResults) {
  struct Case {
    int m, n;
  };
  for (const Case c : {Case{5, 3}, Case{3, 5}, Case{60, 4}, Case{1, 3}, Case{400, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.m << " x " << c.n);
    arrayss a(c.m + 1, c.n + 1);
    for (int i = 1; i <= c.m; ++i)
      for (int j = 1; j <= c.n; ++j) a[i][j] = std::sin(0.7L * i + 1.3L * j * j) + (i == j ? 2 : 0);
    const int q = std::min(c.m, c.n), big = std::max(c.m, c.n) + 1;
    arrayss wide = a, narrow = a;
    arrayss p_wide(big, big), u_wide(big, big), v_wide(c.n + 1, c.n + 1);
    arrayss p_narrow(c.n + 1, c.m + 1), u_narrow(c.m + 1, q + 1), v_narrow(c.n + 1, c.n + 1);
    ASSERT_EQ(PseudoInverseSvd(c.m, c.n, wide, p_wide, u_wide, v_wide, 1e-18L), 1);
    ASSERT_EQ(PseudoInverseSvd(c.m, c.n, narrow, p_narrow, u_narrow, v_narrow, 1e-18L), 1);
    for (int i = 1; i <= c.n; ++i)
      for (int j = 1; j <= c.m; ++j) ASSERT_EQ(p_narrow[i][j], p_wide[i][j]) << i << ", " << j;
    for (int k = 1; k <= q; ++k) EXPECT_EQ(narrow[k][k], wide[k][k]);
    for (int i = 1; i <= c.m; ++i)
      for (int k = 1; k <= q; ++k) ASSERT_EQ(u_narrow[i][k], u_wide[i][k]);
    for (int i = 1; i <= c.n; ++i)
      for (int j = 1; j <= c.n; ++j) ASSERT_EQ(v_narrow[i][j], v_wide[i][j]);
    // And it is the pseudo-inverse: A A+ A = A.
    arrayss ap(big, big);
    const arrayss input = a;
    for (int i = 1; i <= c.m; ++i)
      for (int j = 1; j <= c.m; ++j) {
        long double sum = 0;
        for (int l = 1; l <= c.n; ++l) sum += input[i][l] * p_narrow[l][j];
        ap[i][j] = sum;
      }
    EXPECT_LT(ProductError(c.m, c.m, c.n, ap, input, input), 1e-15L);
  }
}

}  // namespace
}  // namespace numora
