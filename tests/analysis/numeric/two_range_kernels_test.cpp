#include "analysis/numeric/two_range_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace numora {
namespace {

using Rows = std::vector<std::vector<double>>;

// A 1-based matrix holding `rows` from element [1][1], with `spare` extra rows
// and columns of zeros.
arrays Matrix(const Rows& rows, std::size_t spare = 2) {
  const std::size_t cols = rows.empty() ? 0 : rows[0].size();
  arrays m(rows.size() + spare, cols + spare);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < cols; ++j) m[i + 1][j + 1] = rows[i][j];
  return m;
}

arrayd Pool(const std::vector<double>& values) {
  arrayd v(values.size() + 2);
  for (std::size_t i = 0; i < values.size(); ++i) v[i + 1] = values[i];
  return v;
}

// Row `row` of m, positions 1..n.
std::vector<double> RowOf(const arrays& m, int row, int n) {
  std::vector<double> out;
  for (int j = 1; j <= n; ++j) out.push_back(m[row][j]);
  return out;
}

TEST(MultiplyDoubleTest, ProductsOfShapes) {
  const struct {
    const char* name;
    Rows a, b, c;
  } cases[] = {
      {"row by column", {{1, 2}}, {{3}, {4}}, {{11}}},
      {"column by row", {{1}, {2}}, {{3, 4}}, {{3, 4}, {6, 8}}},
      {"2x3 by 3x2", {{1, 2, 3}, {4, 5, 6}}, {{7, 8}, {9, 10}, {11, 12}}, {{58, 64}, {139, 154}}},
      // Small products are data at any scale; only what is rounding noise
      // against the terms that cancelled becomes 0.
      {"small product kept", {{1e-5, 1}}, {{1e-4}, {0}}, {{1e-9}}},
      {"kept at 2e-8", {{2e-4}}, {{1e-4}}, {{2e-8}}},
      {"data near 1e-300", {{1e-150}}, {{1e-150}}, {{1e-300}}},
      {"small difference kept", {{1, -1}}, {{1 + 1e-12}, {1}}, {{(1 + 1e-12) - 1}}},
      {"cancellation to zero", {{1, 1}}, {{0.1 + 0.2}, {-0.3}}, {{0}}},
      {"cancellation to zero near 1e-9", {{1e-9, 1e-9}}, {{0.1 + 0.2}, {-0.3}}, {{0}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const int m = static_cast<int>(t.a.size()), k = static_cast<int>(t.b.size());
    const int n = static_cast<int>(t.b[0].size());
    arrays c = Matrix(Rows(m, std::vector<double>(n, 99)));
    MultiplyDouble(m, k, n, Matrix(t.a), Matrix(t.b), c);
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= n; ++j) EXPECT_DOUBLE_EQ(t.c[i - 1][j - 1], c[i][j]) << i << "," << j;
    // The spare border is not touched.
    EXPECT_EQ(0, c[0][0]);
    EXPECT_EQ(0, c[m + 1][1]);
  }
}

TEST(MultiplyDoubleTest, SumsInDoubleInTheGivenOrder) {
  // 1e16 + 1 - 1e16 is 0 in double summed left to right, 1 in extended.
  arrays c = Matrix({{0}});
  MultiplyDouble(1, 3, 1, Matrix({{1e16, 1, -1e16}}), Matrix({{1}, {1}, {1}}), c);
  EXPECT_EQ(0, c[1][1]);
  // An empty inner dimension gives zeros, an empty outer one writes nothing.
  c[1][1] = 5;
  MultiplyDouble(1, 0, 1, Matrix({{7}}), Matrix({{7}}), c);
  EXPECT_EQ(0, c[1][1]);
  c[1][1] = 5;
  MultiplyDouble(1, 1, 0, Matrix({{7}}), Matrix({{7}}), c);
  EXPECT_EQ(5, c[1][1]);
}

TEST(AddSubtractMatrixTest, SignsAndFactors) {
  const arrays a = Matrix({{1, 2}, {3, 4}}), b = Matrix({{10, 20}, {30, 40}});
  const struct {
    int sign, fa, fb;
    Rows c;
  } cases[] = {
      {1, 1, 1, {{11, 22}, {33, 44}}},     {0, 1, 1, {{11, 22}, {33, 44}}},  // zero counts as adding
      {-1, 1, 1, {{-9, -18}, {-27, -36}}}, {-5, 2, 3, {{-28, -56}, {-84, -112}}},
      {1, -1, 2, {{19, 38}, {57, 76}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << t.sign << " " << t.fa << " " << t.fb);
    arrays c = Matrix({{0, 0}, {0, 0}});
    AddSubtractMatrix(t.sign, t.fa, t.fb, 2, 2, a, b, c);
    EXPECT_EQ(t.c[0], RowOf(c, 1, 2));
    EXPECT_EQ(t.c[1], RowOf(c, 2, 2));
  }
  // Computed in extended precision and rounded once: 3 (2^53 + 2) - 2 is
  // 3 x 2^53 + 4 exactly, while double steps would round 3 (2^53 + 2) up to
  // 3 x 2^53 + 8 and end at 3 x 2^53 + 8.
  const double big = 9007199254740992.0;
  arrays c = Matrix({{0}});
  AddSubtractMatrix(-1, 3, 1, 1, 1, Matrix({{big + 2}}), Matrix({{2}}), c);
  EXPECT_EQ(3 * big + 4, c[1][1]);
}

TEST(CompareNumberSetsTest, SplitsBothSetsInInputOrder) {
  const struct {
    const char* name;
    std::vector<double> set1, set2;
    std::vector<double> common1, other1, common2, other2;
  } cases[] = {
      {"repeats all listed", {1, 2, 2, 3}, {2, 4}, {2, 2}, {1, 3}, {2}, {4}},
      {"disjoint", {5, 6}, {7}, {}, {5, 6}, {}, {7}},
      {"equal", {3, 1}, {1, 3, 3}, {3, 1}, {}, {1, 3, 3}, {}},
      {"order kept", {9, -1, 4, 0.5, 4}, {4, 0.5, 8}, {4, 0.5, 4}, {9, -1}, {4, 0.5}, {8}},
      {"zero and minus zero are equal", {-0.0, 1}, {0.0}, {-0.0}, {1}, {0.0}, {}},
      {"exact comparison", {0.1 + 0.2}, {0.3}, {}, {0.1 + 0.2}, {}, {0.3}},
      {"empty first set", {}, {1, 2}, {}, {}, {}, {1, 2}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const int n1 = static_cast<int>(t.set1.size()), n2 = static_cast<int>(t.set2.size());
    const int cols = std::max(n1, n2) + 1;
    arrays a(6, cols), b(6, cols);
    for (int j = 1; j <= n1; ++j) a[1][j] = t.set1[j - 1];
    for (int j = 1; j <= n2; ++j) b[1][j] = t.set2[j - 1];
    // Left-overs of an earlier call are cleared.
    for (int j = 0; j < cols; ++j) a[2][j] = a[3][j] = b[2][j] = b[3][j] = 77;
    CompareNumberSets(n1, n2, a, b);
    EXPECT_EQ(t.common1.size(), a[2][0]);
    EXPECT_EQ(t.other1.size(), a[3][0]);
    EXPECT_EQ(t.common2.size(), b[2][0]);
    EXPECT_EQ(t.other2.size(), b[3][0]);
    EXPECT_EQ(t.common1, RowOf(a, 2, static_cast<int>(t.common1.size())));
    EXPECT_EQ(t.other1, RowOf(a, 3, static_cast<int>(t.other1.size())));
    EXPECT_EQ(t.common2, RowOf(b, 2, static_cast<int>(t.common2.size())));
    EXPECT_EQ(t.other2, RowOf(b, 3, static_cast<int>(t.other2.size())));
    for (int j = static_cast<int>(t.common1.size()) + 1; j < cols; ++j) EXPECT_EQ(0, a[2][j]);
    for (int j = static_cast<int>(t.other2.size()) + 1; j < cols; ++j) EXPECT_EQ(0, b[3][j]);
    // Row 1 is left as it was.
    EXPECT_EQ(t.set1, RowOf(a, 1, n1));
  }
}

TEST(CompareNumberSetsTest, LargeSetsMatchTheDirectDefinition) {
  // Many values with repeats: every element classified by a direct scan.
  const int n1 = 3000, n2 = 2000;
  arrays a(4, n1 + 1), b(4, n1 + 1);
  for (int j = 1; j <= n1; ++j) a[1][j] = (j * 37) % 1009;
  for (int j = 1; j <= n2; ++j) b[1][j] = (j * 53) % 2003 + 500;
  arrays x = a, y = b;
  CompareNumberSets(n1, n2, a, b);
  int common = 0;
  for (int j = 1; j <= n1; ++j) {
    bool found = false;
    for (int l = 1; l <= n2 && !found; ++l) found = x[1][j] == y[1][l];
    if (found) {
      EXPECT_EQ(x[1][j], a[2][++common]);
    }
  }
  EXPECT_EQ(common, a[2][0]);
  EXPECT_EQ(n1 - common, a[3][0]);
  EXPECT_EQ(n2, b[2][0] + b[3][0]);
  EXPECT_GT(common, 0);
  EXPECT_LT(common, n1);
}

TEST(CompareNumberSetsTest, NotANumberIsNeverCommon) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  arrays a(4, 3), b(4, 3);
  a[1][1] = nan;
  a[1][2] = 1;
  b[1][1] = nan;
  b[1][2] = 1;
  CompareNumberSets(2, 2, a, b);
  EXPECT_EQ(1, a[2][0]);
  EXPECT_EQ(1, a[3][0]);
  EXPECT_TRUE(std::isnan(a[3][1]));
  EXPECT_EQ(1, b[2][1]);
}

TEST(TwoSampleTest, StatisticsOfSamples) {
  const struct {
    const char* name;
    std::vector<double> x, y;
    TwoSampleStatistics want;
  } cases[] = {
      // Means 2 and 5, variances 1 and 10/3: u = -3 / sqrt(1/3 + 10/12),
      // sp = sqrt((2 + 10) / 5), t = -3 / (sp sqrt(1/3 + 1/4)).
      {"two samples",
       {1, 2, 3},
       {3, 4, 6, 7},
       {3, 4, 2, 5, 1, std::sqrt(10.0 / 3), -3 / std::sqrt(1.0 / 3 + 10.0 / 12), std::sqrt(12.0 / 5),
        -3 / (std::sqrt(12.0 / 5) * std::sqrt(1.0 / 3 + 0.25))}},
      // Constant samples: no division by zero, everything 0 but the means.
      {"constants", {2, 2, 2}, {5, 5}, {3, 2, 2, 5, 0, 0, 0, 0, 0}},
      // One observation in each: deviations 0, no pooled deviation.
      {"single observations", {4}, {1}, {1, 1, 4, 1, 0, 0, 0, 0, 0}},
      // An empty second sample contributes nothing.
      {"empty second sample", {1, 3}, {}, {2, 0, 2, 0, std::sqrt(2.0), 0, 0, 0, 0}},
      // One and three: the single value's undivided sum of squares is 0.
      {"one against three",
       {10},
       {1, 2, 3},
       {1, 3, 10, 2, 0, 1, 8 / std::sqrt(1.0 / 3), 1, 8 / std::sqrt(4.0 / 3)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TwoSampleStatistics s = TwoSampleTest(static_cast<std::int32_t>(c.x.size()), Pool(c.x),
                                                static_cast<std::int32_t>(c.y.size()), Pool(c.y));
    EXPECT_EQ(c.want.n1, s.n1);
    EXPECT_EQ(c.want.n2, s.n2);
    EXPECT_DOUBLE_EQ(c.want.mean1, s.mean1);
    EXPECT_DOUBLE_EQ(c.want.mean2, s.mean2);
    EXPECT_DOUBLE_EQ(c.want.sd1, s.sd1);
    EXPECT_DOUBLE_EQ(c.want.sd2, s.sd2);
    EXPECT_NEAR(c.want.u, s.u, 1e-12);
    EXPECT_NEAR(c.want.pooled_sd, s.pooled_sd, 1e-12);
    EXPECT_NEAR(c.want.t, s.t, 1e-12);
    EXPECT_TRUE(std::isfinite(s.u) && std::isfinite(s.t));
  }
}

TEST(RoundToFourDecimalsTest, TiesGoToEven) {
  const struct {
    double in, out;
  } cases[] = {{0, 0},       {1.0 / 3, 0.3333},  {2.0 / 3, 0.6667},
               {0.5, 0.5},   {1.0 / 32, 0.0312}, {3.0 / 32, 0.0938},
               {0.25, 0.25}, {0.4, 0.4}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.out, RoundToFourDecimals(c.in)) << c.in;
}

}  // namespace
}  // namespace numora
