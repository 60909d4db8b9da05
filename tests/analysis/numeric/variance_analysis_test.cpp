// Reference values: variance_reference.py (numpy and scipy).
#include "analysis/numeric/variance_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "analysis/numeric/correlation_matrices.h"
#include "analysis/numeric/elimination_determinant.h"

namespace numora {
namespace {

using Rows = std::vector<std::vector<double>>;

template <class Matrix>
Matrix OneBased(const Rows& rows) {
  const int n = static_cast<int>(rows.size()), m = n ? static_cast<int>(rows[0].size()) : 0;
  Matrix a(n + 2, m + 2);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) a[i + 1][j + 1] = rows[i][j];
  return a;
}

TEST(EliminationDeterminant, CasesInBothPrecisions) {
  struct Case {
    const char* what;
    Rows a;
    long double det;
    long double det_double;  // of the 64-bit twin, which snaps relative to the cancelled terms
  };
  const Case cases[] = {
      {"empty matrix", {}, 1, 1},
      {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1, 1},
      {"zero pivot swaps rows and flips the sign", {{0, 1}, {1, 0}}, -1, -1},
      {"zero pivot after elimination", {{2, 1, 3}, {0, 0, 1}, {4, 1, 1}}, 2, 2},
      {"zero column ends at once", {{0, 1}, {0, 2}}, 0, 0},
      {"general", {{4, 3, 2}, {1, 5, 7}, {2, 8, 9}}, -33, -33},
      {"small pivot exchanged for the larger one", {{1e-20, 1}, {1, 1}}, -1, -1},
      // The remainder 1e-13 is snapped to 0 at unit scale, so the
      // near-singular correlation matrix counts as singular; in the 64-bit
      // twin it is 450 units of the terms that cancelled and stays.
      {"snapped at unit scale", {{3, 1}, {1, 1.0 / 3 + 1e-13}}, 0, 3 * static_cast<long double>(1.0 / 3 + 1e-13) - 1},
      // Noise of the terms that cancelled snaps in both.
      {"singular", {{0.1, 0.3}, {0.3, 0.9}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.a.size());
    const arrayss ext = OneBased<arrayss>(c.a);
    const arrays dbl = OneBased<arrays>(c.a);
    EXPECT_NEAR(static_cast<double>(DeterminantByElimination(n, ext)), static_cast<double>(c.det), 1e-12);
    EXPECT_NEAR(static_cast<double>(DeterminantDouble(n, dbl)), static_cast<double>(c.det_double),
                1e-12 * std::fabs(static_cast<double>(c.det_double)) + 1e-18);
    EXPECT_EQ(ext, OneBased<arrayss>(c.a));  // only read
  }
}

TEST(EliminationDeterminant, DoubleKeepsEveryScale) {
  // The general case scaled by s has the determinant -33 s^3: at 1e-7 and
  // 1e-14 (the size of covariances of data near 1e-7) nothing is snapped
  // away, and at 1e9 nothing overflows.
  const Rows general = {{4, 3, 2}, {1, 5, 7}, {2, 8, 9}};
  for (const double s : {1e-14, 1e-7, 1e9}) {
    SCOPED_TRACE(s);
    Rows scaled = general;
    for (auto& row : scaled)
      for (double& v : row) v *= s;
    const long double det = DeterminantDouble(3, OneBased<arrays>(scaled));
    EXPECT_NEAR(static_cast<double>(det / (-33.0L * s * s * s)), 1, 1e-14);
  }
}

const Rows kData = {{1, 2, 0.5}, {2, 1, 1.5}, {3, 4, 1.0}, {4, 3, 3.5}, {5, 6, 2.0}};

template <class Matrix>
void ExpectMatrixNear(const Matrix& m, const Rows& expected, double tol) {
  for (std::size_t a = 0; a < expected.size(); ++a)
    for (std::size_t b = 0; b < expected.size(); ++b)
      EXPECT_NEAR(static_cast<double>(m[a + 1][b + 1]), expected[a][b], tol) << a + 1 << "," << b + 1;
}

TEST(CorrelationMatrices, MatchNumpyWithPartialFromInverse) {
  const Rows correlation = {{1, 0.8219949365267863, 0.6868028197434451},
                            {0.8219949365267863, 1, 0.20323743847971523},
                            {0.6868028197434451, 0.20323743847971523, 1}};
  // -inv(R)_ab / sqrt(inv(R)_aa inv(R)_bb): the diagonal is -1.
  const Rows partial = {{-1, 0.9588810601623095, 0.9320913722597882},
                        {0.9588810601623095, -1, -0.8728715609439699},
                        {0.9320913722597882, -0.8728715609439699, -1}};
  const arrayss R = CorrelationMatrix(5, 3, OneBased<arrayss>(kData));
  ExpectMatrixNear(R, correlation, 1e-14);
  ExpectMatrixNear(PartialMatrix(3, R), partial, 1e-12);

  const arrays C = CovarianceMatrix(5, 3, OneBased<arrays>(kData));
  ExpectMatrixNear(C, {{2, 2, 1}, {2, 2.96, 0.36}, {1, 0.36, 1.06}}, 1e-14);
  // Scaling the variables leaves the partial matrix as it is.
  ExpectMatrixNear(PartialMatrix(3, C), partial, 1e-12);
}

TEST(CorrelationMatrices, TwoColumnsConstantColumnAndSingularMinors) {
  // Two columns: the partial values off the diagonal are the correlation itself.
  const arrayss two = CorrelationMatrix(5, 2, OneBased<arrayss>(kData));
  const arrayss p2 = PartialMatrix(2, two);
  EXPECT_DOUBLE_EQ(static_cast<double>(p2[1][2]), static_cast<double>(two[1][2]));
  EXPECT_DOUBLE_EQ(static_cast<double>(p2[2][1]), static_cast<double>(two[2][1]));
  EXPECT_EQ(p2[1][1], -1);
  EXPECT_EQ(p2[2][2], -1);

  // A constant column: 0 on its row and column, diagonal included; its minors
  // are singular, so every partial value off the diagonal touching it is 0.
  const Rows with_constant = {{1, 7, 2}, {2, 7, 1}, {3, 7, 5}, {4, 7, 3}};
  const arrayss R = CorrelationMatrix(4, 3, OneBased<arrayss>(with_constant));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(R[2][k], 0);
    EXPECT_EQ(R[k][2], 0);
  }
  const arrayss P = PartialMatrix(3, R);
  EXPECT_EQ(P[1][3], 0);
  EXPECT_EQ(P[2][2], -1);  // the diagonal keeps its -1
  EXPECT_EQ(P[1][2], 0);

  // One column: the minors are empty (determinant 1), the value is -1.
  EXPECT_EQ(PartialMatrix(1, CorrelationMatrix(5, 1, OneBased<arrayss>(kData)))[1][1], -1);
}

// Columns given top to bottom; nullopt is an empty cell.
ObservedBlock Observed(const std::vector<std::vector<std::optional<double>>>& columns) {
  ObservedBlock b;
  b.p = static_cast<int>(columns.size());
  b.q = static_cast<int>(columns[0].size());
  b.x = arrayss(b.q + 2, b.p + 2);
  b.valid = arrayid(b.q + 2, b.p + 2);
  for (int c = 1; c <= b.p; ++c)
    for (int r = 1; r <= b.q; ++r)
      if (columns[c - 1][r - 1]) {
        b.x[r][c] = *columns[c - 1][r - 1];
        b.valid[r][c] = 1;
      }
  return b;
}

constexpr std::nullopt_t kEmpty = std::nullopt;

TEST(OneWayAnova, UnequalGroupsMatchScipy) {
  const ObservedBlock b = Observed({{6, 8, 4, 5, 3}, {8, 12, 9, 11, kEmpty}, {13, 9, 11, kEmpty, kEmpty}});
  const ColumnSummary s = SummariseColumns(b);
  EXPECT_EQ(s.N, 12);
  EXPECT_EQ(s.n[2], 4);
  EXPECT_EQ(s.n[3], 3);
  EXPECT_DOUBLE_EQ(s.g, 99.0 / 12);
  EXPECT_DOUBLE_EQ(s.m[2], 10);
  EXPECT_NEAR(s.v[1], 3.7, 1e-14);
  EXPECT_NEAR(s.v[2], 10.0 / 3, 1e-14);
  EXPECT_NEAR(s.v[3], 4.0, 1e-14);
  // Row sums count the empty cells as 0.
  EXPECT_EQ(s.S[4], 5 + 11);
  EXPECT_EQ(s.S[5], 3);

  const OneWayAnova a = OneWay(b, s);
  EXPECT_EQ(a.df1, 2);
  EXPECT_EQ(a.df2, 9);
  EXPECT_EQ(a.df3, 11);
  EXPECT_NEAR(a.BG, 81.45, 1e-12);
  EXPECT_NEAR(a.SS1, 81.45, 1e-12);
  EXPECT_NEAR(a.WG, 32.8, 1e-12);
  EXPECT_NEAR(a.SS2, 32.8, 1e-12);
  EXPECT_NEAR(a.SS3, 114.25, 1e-12);
  EXPECT_NEAR(a.F, 11.17454268292683, 1e-12);
}

TEST(OneWayAnova, SingleValueGroupAndNoWithinSpread) {
  // One value in the second group: its variance is the undivided sum, 0.
  const ObservedBlock b = Observed({{1, 2, 3}, {5, kEmpty, kEmpty}});
  const ColumnSummary s = SummariseColumns(b);
  EXPECT_EQ(s.v[2], 0);
  EXPECT_EQ(s.m[2], 5);
  const OneWayAnova a = OneWay(b, s);
  EXPECT_EQ(a.df2, 2);
  EXPECT_NEAR(a.F, a.MS1 / 1.0, 1e-12);  // MS2 = 2 / 2

  // Every group constant: MS2 = 0 and F stays 0.
  const ObservedBlock flat = Observed({{1, 1}, {4, 4}});
  const OneWayAnova f = OneWay(flat, SummariseColumns(flat));
  EXPECT_EQ(f.MS2, 0);
  EXPECT_EQ(f.F, 0);
  EXPECT_NEAR(f.SS1, 9, 1e-12);
}

TEST(TwoWayAnova, ReplicatedLayoutMatchesNumpy) {
  // Rows are the row factor; columns 1-2 are level 1 (two replicates), 3-4 level 2.
  const ObservedBlock b = Observed({{4, 3, 5}, {5, 4, 7}, {6, 7, 10}, {8, 9, 11}});
  const TwoWayAnova t = TwoWay(b, SummariseColumns(b), 2, 2);
  EXPECT_NEAR(t.SSR, 16.666666666666664, 1e-12);
  EXPECT_NEAR(t.SSC, 44.08333333333333, 1e-12);
  EXPECT_NEAR(t.SSI, 2.6666666666666785, 1e-12);
  EXPECT_NEAR(t.SSE, 7.5, 1e-12);
  EXPECT_NEAR(t.SST, 70.91666666666667, 1e-12);
  EXPECT_EQ(t.dfR, 2);
  EXPECT_EQ(t.dfC, 1);
  EXPECT_EQ(t.dfI, 2);
  EXPECT_EQ(t.dfE, 6);
  EXPECT_EQ(t.dfT, 11);
  EXPECT_NEAR(t.MST, 70.91666666666667 / 11, 1e-12);
  EXPECT_NEAR(t.FR, 6.666666666666666, 1e-12);
  EXPECT_NEAR(t.FC, 35.266666666666666, 1e-12);
  EXPECT_NEAR(t.FI, 1.0666666666666713, 1e-11);
}

TEST(TwoWayAnova, NoReplicationLeavesTheResidualToTheInteraction) {
  const ObservedBlock b = Observed({{4, 3, 5}, {6, 7, 10}, {1, 2, 2}});
  const TwoWayAnova t = TwoWay(b, SummariseColumns(b), 3, 1);
  EXPECT_EQ(t.SSE, 0);
  EXPECT_EQ(t.dfE, 0);
  EXPECT_NEAR(t.SSI, t.SST - t.SSR - t.SSC, 1e-12);
  EXPECT_GT(t.SSI, 0);
  EXPECT_EQ(t.FR, 0);
  EXPECT_EQ(t.FC, 0);
  EXPECT_EQ(t.FI, 0);

  // Only the first J K columns are used.
  const ObservedBlock wide = Observed({{4, 3, 5}, {6, 7, 10}, {1, 2, 2}, {100, -50, 9}});
  const TwoWayAnova w = TwoWay(wide, SummariseColumns(Observed({{4, 3, 5}, {6, 7, 10}, {1, 2, 2}})), 3, 1);
  EXPECT_DOUBLE_EQ(w.SSI, t.SSI);
}

}  // namespace
}  // namespace numora
