/*
 * Tests the determinant, inverse, product, power, transpose, rank and magic square kernels on
 * 1-based matrices whose row and column 0 are spare. Small cases are compared exactly with
 * hand-worked results, well-conditioned ones with LAPACK references within a tolerance. Where the
 * last bit matters, the kernel is compared with a plain loop written out in the test, which must
 * round in the same order. A recurring theme is snapping: a result is set to 0 only when it is
 * rounding noise against the terms that cancelled, so small data at a small scale must survive.
 * Several kernels work in place, so the tests hand them copies.
 */
#include "analysis/numeric/matrix_kernels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "tests/analysis/numeric/matrix_lapack_fixtures.h"
#include "tests/analysis/numeric/matrix_test_util.h"

namespace numora {
namespace {

using testing::BlockEquals;
using testing::BlockNear;
using testing::FromFlat;
using testing::FromRows;

TEST(DeterminantExt, SmallCases) {
  struct Case {
    const char* what;
    arrayss a;
    int n;
    long double det;
  };
  // The expected values are exact. In the third case column 2 is twice column 1, so once column 1
  // is eliminated nothing but noise is left of it and the result must be a clean 0. In the last
  // case two exchanges turn the rows into the identity, and the two sign changes cancel to +1.
  const Case cases[] = {
      {"one row exchange", FromRows<arrayss>({{0, 1}, {1, 0}}), 2, -1},
      {"zero first column", FromRows<arrayss>({{0, 2}, {0, 3}}), 2, 0},
      {"zero column found later", FromRows<arrayss>({{1, 2, 3}, {2, 4, 5}, {3, 6, 7}}), 3, 0},
      {"1 x 1", FromRows<arrayss>({{-7.25L}}), 1, -7.25L},
      {"triangular", FromRows<arrayss>({{2, 5, 7}, {0, 3, 1}, {0, 0, -4}}), 3, -24},
      {"two exchanges keep the sign", FromRows<arrayss>({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}), 3, 1},
  };
  for (const Case& c : cases) {
    const arrayss before = c.a;
    EXPECT_EQ(DeterminantExt(c.n, c.a), c.det) << c.what;
    EXPECT_EQ(c.a, before) << c.what << ": the input must stay as it was";
  }
}

TEST(DeterminantExt, TinyPivotIsExchangedForTheLargest) {
  // Eliminating with the pivot 1e-20 would swamp the other entries (1 - 1e20
  // is -1e20 in extended precision) and give 0; the largest pivot of the
  // column keeps the true determinant 1e-20 - 2, and the exchange its sign.
  const arrayss a = FromRows<arrayss>({{1e-20L, 1, 1}, {1, 1, 0}, {1, 0, 1}});
  // Doubles next to -2 are at least 2.2e-16 away, so a tolerance of 1e-18 accepts only a
  // determinant that rounds to exactly -2.
  EXPECT_NEAR(static_cast<double>(DeterminantExt(3, a)), -2.0, 1e-18);
  const arrayss two = FromRows<arrayss>({{1e-20L, 1}, {1, 1}});
  EXPECT_NEAR(static_cast<double>(DeterminantExt(2, two)), -1.0, 1e-18);
}

TEST(DeterminantExt, ScaleOfTheDataIsKept) {
  // Small and large data keep their determinants; a singular matrix at any
  // scale gives exactly 0.
  const struct {
    // A tol of 0 asks for exact equality. The 1e9 case allows 100 around -2e18, where doubles are
    // 256 apart, so it too must round to the same double. In the singular decimals row 2 is three
    // times row 1, but the rounded decimals cancel only to noise, which must be snapped for the
    // result to be 0.
    const char* what;
    arrayss a;
    int n;
    long double det, tol;
  } cases[] = {
      {"1e-9", FromRows<arrayss>({{1e-9L, 2e-9L}, {3e-9L, 4e-9L}}), 2, -2e-18L, 1e-32L},
      {"1e9", FromRows<arrayss>({{1e9L, 2e9L}, {3e9L, 4e9L}}), 2, -2e18L, 1e2L},
      {"1e-300 diagonal", FromRows<arrayss>({{1e-300L, 0}, {0, 1}}), 2, 1e-300L, 0},
      {"singular at 1e-9", FromRows<arrayss>({{1e-9L, 2e-9L}, {2e-9L, 4e-9L}}), 2, 0, 0},
      {"singular decimals", FromRows<arrayss>({{0.1L, 0.7L, 0.3L}, {0.3L, 2.1L, 0.9L}, {0.2L, 0.5L, 0.4L}}),
       3, 0, 0},
  };
  for (const auto& c : cases) {
    const long double det = DeterminantExt(c.n, c.a);
    if (c.tol == 0)
      EXPECT_EQ(det, c.det) << c.what;
    else
      EXPECT_NEAR(static_cast<double>(det), static_cast<double>(c.det), static_cast<double>(c.tol)) << c.what;
  }
}

TEST(DeterminantExt, MatchesLapackOnWellConditionedMatrices) {
  const arrayss a4 = FromFlat<arrayss>(4, 4, fixtures::kSquare4A);
  const arrayss a7 = FromFlat<arrayss>(7, 7, fixtures::kSquare7A);
  // The references are doubles, so the bound is relative to them and much wider than extended
  // precision.
  EXPECT_NEAR(static_cast<double>(DeterminantExt(4, a4)), fixtures::kSquare4Det,
              1e-12 * std::fabs(fixtures::kSquare4Det));
  EXPECT_NEAR(static_cast<double>(DeterminantExt(7, a7)), fixtures::kSquare7Det,
              1e-12 * std::fabs(fixtures::kSquare7Det));
}

// The elimination written plainly: column by column with partial pivoting,
// every element of the rows below snapped after its update relative to the
// terms that cancelled.
long double PlainDeterminant(int n, const arrayss& a) {
  // The elimination runs on a copy. The order and form of the operations below are part of the
  // reference, because the results are compared bit for bit.
  arrayss w = a;
  long double sign = 1;
  for (int p = 1; p <= n; ++p) {
    int best = p;
    for (int i = p + 1; i <= n; ++i)
      if (std::fabs(w[i][p]) > std::fabs(w[best][p])) best = i;
    // The largest candidate is 0, so the whole rest of the column is 0 and the matrix is singular.
    if (w[best][p] == 0) return 0;
    if (best != p) {
      w.SwapRows(best, p);
      sign = -sign;
    }
    // The factors are formed with a reciprocal instead of a division by the pivot; w[i][p] /
    // w[p][p] could differ in the last bit and break the exact comparison.
    const long double r = 1 / w[p][p];
    for (int i = p + 1; i <= n; ++i) {
      const long double f = w[i][p] * r;
      // Starting at p + 1 leaves the old values in column p. They are not read again, since later
      // steps and the final product use only columns to the right and the diagonal.
      for (int j = p + 1; j <= n; ++j) {
        const long double term = w[p][j] * f;
        long double v = w[i][j] - term;
        // The threshold scales with the two terms and must be taken before w[i][j] is overwritten.
        // With the 64-bit significand of x87 long double, 128 * LDBL_EPSILON is about 1.4e-17, so
        // terms of 0.3 give a threshold near 8e-18, and terms of 1e-9 one near 3e-26.
        const long double tol = 128 * LDBL_EPSILON * (std::fabs(w[i][j]) + std::fabs(term));
        if (std::fabs(v) < tol) v = 0;
        // Values next to 1 are snapped with the same threshold: 3 - 2 with a little noise becomes
        // exactly 1, while 1 + 1e-11 stays as it is.
        if (std::fabs(v - 1) < tol) v = 1;
        w[i][j] = v;
      }
    }
  }
  long double product = 1;
  // The pivots are multiplied from the top down and the sign is applied last; another order could
  // round differently.
  for (int p = 1; p <= n; ++p) product *= w[p][p];
  return sign * product;
}

TEST(DeterminantExt, LargeMatricesMatchThePlainEliminationBitForBit) {
  // A row beyond the range of doubles and one whose factors fall below it:
  // the elimination can no longer read those values as pairs of doubles and
  // reads them whole, to the same result.
  for (int n : {60, 101}) {
    // The size is also the seed, so each size sees the same matrix on every run.
    std::mt19937_64 gen(n);
    std::uniform_int_distribution<int> digit(-9, 9);
    arrayss a(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) a[i][j] = digit(gen) / 4.0L * (i == 3 ? 1e310L : i == 40 ? 1e-310L : 1);
    const long double plain = PlainDeterminant(n, a);
    // Guards the comparison that follows: two zeros or two infinities would be equal without
    // showing that the elimination agrees.
    EXPECT_TRUE(std::isfinite(plain) && plain != 0) << "n = " << n;
    EXPECT_EQ(DeterminantExt(n, a), plain) << "n = " << n << " with rows of 1e310 and 1e-310";
  }
  for (int n : {23, 60, 101}) {
    std::mt19937_64 gen(n);
    std::uniform_int_distribution<int> digit(-9, 9);
    arrayss a(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) a[i][j] = digit(gen) / 4.0L;
    EXPECT_EQ(DeterminantExt(n, a), PlainDeterminant(n, a)) << "n = " << n;

    // Rows 29 and 30 agree over columns 1..30, so elements cancel to 0 in
    // the middle of the elimination; values near 1 and 0 appear so that
    // snapping matters.
    if (n < 40) continue;
    for (int j = 1; j <= 30; ++j) a[30][j] = a[29][j];
    a[40][30] = 1e-11L;
    a[41][41] = 1 + 1e-11L;
    const long double plain = PlainDeterminant(n, a);
    // The equal leading parts of rows 29 and 30 must not make the matrix singular, or both sides
    // would just return 0 early.
    EXPECT_NE(plain, 0);
    EXPECT_EQ(DeterminantExt(n, a), plain) << "n = " << n << " with an exchange";
  }
}

TEST(InvertMatrix, SingularLeavesInputAndSetsFlag) {
  arrays a = FromRows<arrays>({{1, 2}, {2, 4}});
  const arrays before = a;
  // The flag starts at a value that is neither 0 nor 1, so the check shows that the routine wrote
  // it.
  int flag = -5;
  InvertMatrix(2, a, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(a, before);

  // The first column offers no pivot at all, so the failure comes at the first step; in the matrix
  // above it shows only after one elimination step.
  arrays zero_column = FromRows<arrays>({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}});
  InvertMatrix(3, zero_column, flag);
  EXPECT_EQ(flag, 1);
}

TEST(InvertMatrix, ExactInverses) {
  struct Case {
    const char* what;
    arrays a;
    int n;
    std::initializer_list<std::initializer_list<long double>> inverse;
  };
  // In the last case the determinant is 0.1 * 0.3 - 0.3 * 1.1 = -0.3, so element [1][2] is -0.3 /
  // -0.3 = 1 in exact arithmetic.
  const Case cases[] = {
      {"diagonal", FromRows<arrays>({{2, 0}, {0, 4}}), 2, {{0.5, 0}, {0, 0.25}}},
      {"zero pivot needs an exchange", FromRows<arrays>({{0, 1}, {1, 0}}), 2, {{0, 1}, {1, 0}}},
      {"1 x 1", FromRows<arrays>({{5}}), 1, {{0.2}}},
      // Unsnapped, element [1][2] comes out as 0.9999999999999998.
      {"near 1 snaps to 1", FromRows<arrays>({{0.1, 0.3}, {1.1, 0.3}}), 2, {{-1, 1}, {1.1 / 0.3, -1 / 3.0}}},
  };
  for (const Case& c : cases) {
    arrays a = c.a;
    int flag = -5;
    InvertMatrix(c.n, a, flag);
    EXPECT_EQ(flag, 0) << c.what;
    // Only the snapped element is compared exactly in this case; the others, such as 1.1 / 0.3,
    // carry ordinary rounding.
    if (std::string(c.what) == "near 1 snaps to 1") {
      EXPECT_EQ(a[1][2], 1.0) << c.what;
    } else {
      EXPECT_TRUE(BlockEquals(a, c.inverse)) << c.what;
    }
  }
}

TEST(InvertMatrix, MatchesLapackOnWellConditionedMatrices) {
  int flag = -5;
  arrays a4 = FromFlat<arrays>(4, 4, fixtures::kSquare4A);
  InvertMatrix(4, a4, flag);
  EXPECT_EQ(flag, 0);
  // The bound is looser than the 1e-13 used for InvertExtended on the 7 x 7 matrix, as the
  // elimination here runs in double.
  EXPECT_TRUE(BlockNear(a4, 4, 4, fixtures::kSquare4Inverse, 1e-12L));

  arrays a7 = FromFlat<arrays>(7, 7, fixtures::kSquare7A);
  InvertMatrix(7, a7, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(BlockNear(a7, 7, 7, fixtures::kSquare7Inverse, 1e-12L));
}

TEST(MultiplyExt, ProductAndZeroThreshold) {
  const arrayss a = FromRows<arrayss>({{1, 2, 3}, {4, 5, 6}});
  const arrayss b = FromRows<arrayss>({{7, 8}, {9, 10}, {11, 12}});
  arrayss c(4, 4);
  MultiplyExt(2, 3, 2, a, b, c);
  EXPECT_TRUE(BlockEquals(c, {{58, 64}, {139, 154}}));

  // [x1, x2] times [y1, y2]: small products are data; a sum is 0 only when it
  // is rounding noise against the terms that cancelled in it.
  struct Case {
    const char* what;
    long double x1, x2, y1, y2, product;
  };
  // Terms 0.3 and -0.3 give a noise threshold of about 128 * LDBL_EPSILON * 0.6, or 8e-18, and
  // their tiny remainder becomes 0. In the last case the difference of 1e-15 is well above its
  // threshold of about 3e-17 and must be kept.
  const Case cases[] = {
      {"a small product stays", 1e-5L, 0, 1e-5L, 0, 1e-5L * 1e-5L},
      {"data near 1e-300", 1e-150L, 0, 1e-150L, 0, 1e-150L * 1e-150L},
      {"cancellation to noise", 0.1L, 0.3L, 3, -1, 0},
      {"cancellation to noise at 1e-9", 0.1e-9L, 0.3e-9L, 3, -1, 0},
      {"exact cancellation", 1, 1, 2, -2, 0},
      {"a small difference is data", 1 + 1e-15L, -1, 1, 1, (1 + 1e-15L) - 1},
  };
  for (const Case& t : cases) {
    const arrayss x = FromRows<arrayss>({{t.x1, t.x2}});
    const arrayss y = FromRows<arrayss>({{t.y1}, {t.y2}});
    arrayss z(3, 3);
    // The target starts with 42, so an expected 0 has to be written by the routine and cannot be
    // left over from a fresh matrix.
    z[1][1] = 42;
    MultiplyExt(1, 2, 1, x, y, z);
    EXPECT_EQ(z[1][1], t.product) << t.what;
  }
}

TEST(MultiplyExt, SumsInExtendedPrecision) {
  // 2^30 + 2^-24 - 2^30 spans 55 bits: lost in double, kept in the extended
  // accumulator, and 2^-24 is more than rounding noise against 2^31 (the
  // terms that cancelled).
  const long double big = std::ldexp(1.0L, 30), tiny = std::ldexp(1.0L, -24);
  const arrayss a = FromRows<arrayss>({{1, 1, 1}});
  const arrayss b = FromRows<arrayss>({{big}, {tiny}, {-big}});
  arrayss c(3, 3);
  MultiplyExt(1, 3, 1, a, b, c);
  EXPECT_EQ(c[1][1], tiny);
}

TEST(MultiplyExt, EveryElementIsItsOwnOrderedSum) {
  // Odd sizes so that both the four-column strips and the columns left over
  // are formed; the terms' order matters in the last bits.
  const int m = 7, k = 9, n = 6;
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> value(-1e3, 1e3);
  arrayss a(m + 2, k + 2), b(k + 2, n + 2), c(m + 2, n + 2);
  // Dividing by 3 in long double fills the bits below double precision, so a sum formed in double
  // anywhere would show.
  for (int i = 1; i <= m; ++i)
    for (int l = 1; l <= k; ++l) a[i][l] = value(gen) / 3.0L;
  for (int l = 1; l <= k; ++l)
    for (int j = 1; j <= n; ++j) b[l][j] = value(gen) / 7.0L;
  // Together with the lines below this leaves b[3][2] as the only nonzero in column 2, so c[1][2]
  // is the single product a[1][3] * b[3][2], about 1e-15.
  b[1][2] = b[2][2] = 0;  // column 2 of row 1: a single tiny product
  a[1][3] = 1e-12L;
  for (int l = 4; l <= k; ++l) b[l][2] = 0;
  b[3][2] = 1e-3L;
  MultiplyExt(m, k, n, a, b, c);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      long double sum = 0;
      long double size = 0;
      for (int l = 1; l <= k; ++l) {
        // Terms are added singly with l ascending. A kernel may work on several columns at once,
        // but within one element it has to keep this order to match exactly.
        sum = sum + a[i][l] * b[l][j];
        size += std::fabs(a[i][l] * b[l][j]);
      }
      // size adds up the magnitudes of the terms, not the sum. For a single term the two are
      // equal, so a lone product cannot fall under the threshold however small it is.
      if (std::fabs(sum) < 128 * LDBL_EPSILON * size) sum = 0;
      EXPECT_EQ(c[i][j], sum) << i << ", " << j;
    }
  EXPECT_EQ(c[1][2], 1e-12L * 1e-3L);  // a tiny product alone is data
}

// The count k is the number of products, so the result is A to the power k + 1: k = 1 gives 1 * 1
// + 2 * 3 = 7 in the corner. With k of 0 or less the matrix ends up as zeros, not as A or the
// identity.
TEST(MatrixPower, CountsMultiplications) {
  struct Case {
    int k;
    std::initializer_list<std::initializer_list<long double>> result;
  };
  const Case cases[] = {
      {1, {{7, 10}, {15, 22}}},    // A^2
      {2, {{37, 54}, {81, 118}}},  // A^3
      {0, {{0, 0}, {0, 0}}},       // no product formed
      {-3, {{0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    arrays a = FromRows<arrays>({{1, 2}, {3, 4}});
    MatrixPower(2, c.k, a);
    EXPECT_TRUE(BlockEquals(a, c.result)) << "k = " << c.k;
  }
}

// The transpose is written over the input, so cells of the old shape that the new shape does not
// cover keep their values. From 2 x 3 to 3 x 2 these are the 3 and the 6 in column 3; the 99 lies
// in neither shape.
TEST(TransposeMatrix, WideBlockKeepsOutsideElements) {
  arrays a = FromRows<arrays>({{1, 2, 3}, {4, 5, 6}, {0, 0, 0}});
  a[3][3] = 99;
  TransposeMatrix(2, 3, a);
  EXPECT_TRUE(BlockEquals(a, {{1, 4, 3}, {2, 5, 6}, {3, 6, 99}}));

  arrays tall = FromRows<arrays>({{1, 2, 0}, {3, 4, 0}, {5, 6, 0}});
  TransposeMatrix(3, 2, tall);
  // Here row 3 belongs only to the old 3 x 2 shape, so its 5 and 6 stay below the new 2 x 3 block.
  EXPECT_TRUE(BlockEquals(tall, {{1, 3, 5}, {2, 4, 6}, {5, 6, 0}}));
}

TEST(MatrixRank, EchelonFormAndCount) {
  struct Case {
    const char* what;
    arrays a;
    int m, n, rank;
  };
  // The two 1e-6 cases and the decimal one form a pair: small differences and small pivots still
  // count towards the rank, while the remainder of 0.3 - 3 * 0.1 and its like must not.
  const Case cases[] = {
      {"dependent rows", FromRows<arrays>({{1, 2}, {2, 4}}), 2, 2, 1},
      {"zero matrix", FromRows<arrays>({{0, 0, 0}, {0, 0, 0}}), 2, 3, 0},
      {"full row rank, wide", FromRows<arrays>({{1, 2, 3, 4}, {0, 1, 5, 2}, {2, 0, 1, 7}}), 3, 4, 3},
      {"full column rank, tall", FromRows<arrays>({{1, 2}, {3, 4}, {5, 6}, {7, 9}}), 4, 2, 2},
      {"leading zero column", FromRows<arrays>({{0, 1, 2}, {0, 2, 4}, {0, 0, 1}}), 3, 3, 2},
      {"pivot skips two columns", FromRows<arrays>({{0, 0, 1}, {0, 0, 2}}), 2, 3, 1},
      {"zero pivot found below", FromRows<arrays>({{0, 1}, {1, 0}}), 2, 2, 2},
      {"a difference of 1e-6 is data", FromRows<arrays>({{1, 1}, {1, 1 + 1e-6}}), 2, 2, 2},
      {"diagonal of 1e-6", FromRows<arrays>({{1e-6, 0}, {0, 1e-6}}), 2, 2, 2},
      {"noise of a dependent row", FromRows<arrays>({{0.1, 0.7, 0.3}, {0.3, 2.1, 0.9}, {0.2, 0.5, 0.4}}), 3,
       3, 2},
      {"1 x 1", FromRows<arrays>({{-3}}), 1, 1, 1},
  };
  for (const Case& c : cases) {
    arrays a = c.a;
    EXPECT_EQ(MatrixRank(c.m, c.n, a), c.rank) << c.what;
    // Every row below the counted ones is zero: the reduced matrix is in echelon form.
    int lead_prev = 0;
    for (int i = 1; i <= c.m; ++i) {
      // 0 stands for a row without a nonzero, since columns count from 1; the loop stops at the
      // first nonzero it meets.
      int lead = 0;
      for (int j = 1; j <= c.n && lead == 0; ++j)
        if (a[i][j] != 0) lead = j;
      if (i > c.rank) {
        EXPECT_EQ(lead, 0) << c.what << ", row " << i;
      } else {
        // Leading columns must move strictly right from row to row. A zero row among the counted
        // ones has lead 0 and fails here as well.
        EXPECT_GT(lead, lead_prev) << c.what << ", row " << i;
        EXPECT_NEAR(a[i][lead], 1, 1e-12) << c.what << ": pivot rows are scaled to a leading 1";
        lead_prev = lead;
      }
    }
  }
  arrays a = FromRows<arrays>({{1, 2}, {2, 4}});
  MatrixRank(2, 2, a);
  // Whichever row serves as pivot, scaling it to a leading 1 gives [1, 2], and the other row
  // cancels to zeros.
  EXPECT_TRUE(BlockEquals(a, {{1, 2}, {0, 0}}));
}

TEST(MagicSquareOdd, OrderThreeAndOne) {
  arrays a(5, 5);
  double magic = 0, total = 0;
  MagicSquareOdd(3, magic, total, a);
  EXPECT_TRUE(BlockEquals(a, {{8, 1, 6}, {3, 5, 7}, {4, 9, 2}}));
  // The numbers 1 to 9 add up to 45, the total, and a third of that, 15, is the sum of a line.
  EXPECT_EQ(magic, 15);
  EXPECT_EQ(total, 45);

  arrays one(3, 3);
  MagicSquareOdd(1, magic, total, one);
  EXPECT_EQ(one[1][1], 1);
  EXPECT_EQ(magic, 1);
  EXPECT_EQ(total, 1);
}

TEST(MagicSquareOdd, LinesSumToTheMagicConstant) {
  for (int n : {5, 7, 9, 15, 51}) {
    arrays a(n + 1, n + 1);
    double magic = 0, total = 0;
    MagicSquareOdd(n, magic, total, a);
    // For n = 5 this is 5 * 26 / 2 = 65. The sums are whole numbers small enough to be exact in
    // double, so the line sums can be compared without a tolerance.
    EXPECT_EQ(magic, n * (n * n + 1) / 2.0) << n;
    EXPECT_EQ(total, n * magic) << n;
    double diag = 0, anti = 0, all = 0;
    for (int i = 1; i <= n; ++i) {
      double row = 0, col = 0;
      for (int j = 1; j <= n; ++j) {
        row += a[i][j];
        col += a[j][i];
      }
      EXPECT_EQ(row, magic) << "n = " << n << ", row " << i;
      EXPECT_EQ(col, magic) << "n = " << n << ", column " << i;
      diag += a[i][i];
      // The antidiagonal runs from the top right corner: row i meets column n + 1 - i.
      anti += a[i][n + 1 - i];
      all += row;
    }
    EXPECT_EQ(diag, magic) << n;
    EXPECT_EQ(anti, magic) << n;
    EXPECT_EQ(all, total) << n;
  }
  arrays five(6, 6);
  double magic = 0, total = 0;
  MagicSquareOdd(5, magic, total, five);
  EXPECT_EQ(magic, 65);
}

TEST(MagicSquareOdd, EvenOrderStaysInsideTheSquare) {
  // The staircase step down would leave an even square; it must wrap instead.
  for (int n : {2, 4, 6}) {
    // The second spare row gives the matrix a row n + 1, so a step out of the square lands where
    // the test can see it. That row is expected to still hold its initial zeros, column 0
    // included.
    arrays a(n + 2, n + 2);
    double magic = 0, total = 0;
    MagicSquareOdd(n, magic, total, a);
    for (int j = 0; j < n + 2; ++j) EXPECT_EQ(a[n + 1][j], 0) << "n = " << n << ": row below the square";
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        // For even orders only the range is checked, not the line sums. A cell that was skipped
        // would still be 0 and fail the lower bound.
        EXPECT_GE(a[i][j], 1);
        EXPECT_LE(a[i][j], n * n);
      }
  }
}

}  // namespace
}  // namespace numora
