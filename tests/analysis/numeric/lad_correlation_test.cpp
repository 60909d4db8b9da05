/*
 * Tests the least-absolute-deviation line with its two building blocks, an in-place sort and the
 * evaluation of one trial slope, and then the covariance, correlation coefficient and angle of two
 * columns. Expected values come from small cases worked by hand or from regression_reference.h.
 * Data is 1-based throughout: vectors and matrices carry an extra element or row 0, which the sort
 * must leave alone and into which CorrelationAngle writes a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/numeric/correlation.h"
#include "analysis/numeric/lad_regression.h"
#include "tests/analysis/numeric/regression_reference.h"

namespace numora {
namespace {

namespace ref = regression_reference;

// 1-based vector of exactly n + 1 elements, so a read past V[n] is caught
// by the sanitizers.
arrayd OneBased(std::vector<double> values) {
  values.insert(values.begin(), 0.0);
  return values;
}

// --- HeapSortDoubles -------------------------------------------------------------

TEST(HeapSortDoubles, SortsAscendingInPlace) {
  const std::vector<std::vector<double>> cases = {
      {}, {4.5}, {2, 1}, {1, 2}, {3, 3, 3}, {5, 4, 3, 2, 1}, {-1, 7, -1, 0.5, 7, 2, -3},
  };
  for (const auto& values : cases) {
    SCOPED_TRACE(values.size());
    arrayd v = OneBased(values);
    HeapSortDoubles(static_cast<std::int32_t>(values.size()), v);
    std::vector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    // Skipping element 0 works for the empty case too, because OneBased still stores that element.
    EXPECT_EQ(std::vector<double>(v.begin() + 1, v.end()), expected);
    EXPECT_EQ(v[0], 0.0);
  }
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-10, 10);
  std::vector<double> random(501);
  // Rounding leaves at most 21 different values among 501, so the sort meets many duplicates.
  for (double& x : random) x = std::round(u(gen));
  arrayd v = OneBased(random);
  HeapSortDoubles(501, v);
  EXPECT_TRUE(std::is_sorted(v.begin() + 1, v.end()));
}

// --- LadSlopeBalance -----------------------------------------------------------------

TEST(LadSlopeBalance, InterceptIsTheMedianResidual) {
  // For a slope t the intercept is the median of y - t x, deviation_sum adds the distances from
  // that line, and balance adds x times the sign of each residual. A positive balance means that a
  // steeper slope lowers the sum: in the odd case it is 1, and for a slope t just above 0 the sum
  // is 9 - t. The numbers are small integers, exact in binary, so the checks can use equality.
  struct Case {
    const char* name;
    std::vector<double> x, y;
    double t, intercept, deviation_sum, balance;
  };
  const Case cases[] = {
      // Residuals y - 0 x = 4, 1, 10: the middle one.
      {"odd n", {1, 2, 3}, {4, 1, 10}, 0, 4, 3 + 0 + 6, 1 * 0 - 2 + 3},
      // Residuals 4, 1, 10, 2 sorted 1, 2, 4, 10: mean of 2 and 4.
      {"even n", {1, 2, 3, 4}, {4, 1, 10, 2}, 0, 3, 1 + 2 + 7 + 1, 1 - 2 + 3 - 4},
      // y - 2x = 1, 1, 1: every deviation is 0.
      {"exact slope", {1, 2, 3}, {3, 5, 7}, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t n = static_cast<std::int32_t>(c.x.size());
    const SlopeBalance b = LadSlopeBalance(c.t, n, OneBased(c.x), OneBased(c.y));
    EXPECT_EQ(b.intercept, c.intercept);
    EXPECT_EQ(b.deviation_sum, c.deviation_sum);
    EXPECT_EQ(b.balance, c.balance);
  }
}

// --- LadRegression -------------------------------------------------------------------

TEST(LadRegression, IgnoresTheOutlierLeastSquaresFollows) {
  const std::size_t n = std::size(ref::kLadY);
  const arrayd x = OneBased({ref::kLadX, ref::kLadX + n}), y = OneBased({ref::kLadY, ref::kLadY + n});
  double a = 0, b = 0, mad = 0;
  LadRegression(x, y, static_cast<std::int32_t>(n), a, b, mad);
  // The optimum itself: the best line through two of the points.
  EXPECT_NEAR(b, ref::kLadLine[1], 1e-12);
  EXPECT_NEAR(a, ref::kLadLine[0], 1e-12);
  EXPECT_NEAR(mad, ref::kLadLine[2], 1e-12);
}

TEST(LadRegression, FindsTheOptimumWhereABracketSearchStops) {
  // A search for the slope whose residual balance changes sign stops on
  // these points at a line with mean deviation 1364.6; the optimum is the
  // line through the first and third points.
  const arrayd x = OneBased({-1.5261049084795155, -1.5622149607842444, -0.2698845204133896});
  const arrayd y = OneBased({11.312532171234077, 1005.5259039160643, 2.0948307958009886});
  double a = 0, b = 0, mad = 0;
  LadRegression(x, y, 3, a, b, mad);
  // The line through the points at indices 2 and 3 leaves only the point at index 1 off it, by
  // about 966.18; a third of that is the expected mean deviation of 322.0586.
  const double slope = (y[3] - y[2]) / (x[3] - x[2]);
  EXPECT_NEAR(b, slope, 1e-12 * std::fabs(slope));
  EXPECT_NEAR(a, y[2] - slope * x[2], 1e-12 * std::fabs(a));
  EXPECT_NEAR(mad, 322.05856360718263, 1e-9);
}

TEST(LadRegression, EndsWhenThereIsNoSpreadToSearch) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
    double a, b, mad;
  };
  const Case cases[] = {
      // All x equal: no least-squares slope; the median line at slope 0.
      {"all x equal", {2, 2, 2, 2, 2}, {1, 9, 4, 3, 8}, 4, 0, (3 + 5 + 0 + 1 + 4) / 5.0},
      {"all x equal, decimals", {0.1, 0.1, 0.1}, {0.3, 0.7, 0.2}, 0.3, 0, 0.5 / 3},
      // A line with no residual: that line, with no rounding left over.
      {"exact line", {1, 2, 3, 4, 5, 6}, {3.1, 5.1, 7.1, 9.1, 11.1, 13.1}, 1.1, 2, 0},
      {"two points", {1, 3}, {2, 8}, -1, 3, 0},
      {"one point", {4}, {7}, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects -99, so an output that is left unwritten fails its check.
    double a = -99, b = -99, mad = -99;
    LadRegression(OneBased(c.x), OneBased(c.y), static_cast<std::int32_t>(c.x.size()), a, b, mad);
    EXPECT_NEAR(a, c.a, 1e-12);
    EXPECT_NEAR(b, c.b, 1e-12);
    EXPECT_NEAR(mad, c.mad, 1e-12);
  }
  double a = -99, b = -99, mad = -99;
  // With n = 0 the vectors hold nothing but the unused element 0, so reading a first point would
  // run past their end.
  LadRegression(arrayd(1), arrayd(1), 0, a, b, mad);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(mad, -99);  // not written without points
}

// --- Correlation measures -----------------------------------------------------------

template <class M>
M TwoColumns(const std::vector<double>& a, const std::vector<double>& b) {
  // Three columns give indices 0 to 2, with the data in 1 and 2. The matrix type is a parameter
  // because Covariance is called with arrays and the other measures with arrayss.
  M m(a.size() + 1, 3);
  for (std::size_t i = 0; i < a.size(); ++i) {
    m[i + 1][1] = a[i];
    m[i + 1][2] = b[i];
  }
  return m;
}

TEST(Correlation, MeasuresMatchNumpy) {
  const std::size_t n = std::size(ref::kPairA);
  const std::vector<double> a(ref::kPairA, ref::kPairA + n), b(ref::kPairB, ref::kPairB + n);
  const std::int32_t rows = static_cast<std::int32_t>(n);
  EXPECT_NEAR(Covariance(rows, 2, TwoColumns<arrays>(a, b)), ref::kPairStats[0], 1e-14);
  EXPECT_NEAR(static_cast<double>(CorrelationCoefficient(rows, 2, TwoColumns<arrayss>(a, b))),
              ref::kPairStats[1], 1e-15);
  // This matrix needs a name because CorrelationAngle also stores the square root of the dot
  // product's magnitude in its cell [0][0], checked below; row 0 holds no data, so nothing is
  // lost.
  arrayss m = TwoColumns<arrayss>(a, b);
  long double nx = 0, ny = 0, angle = 0;
  const long double dot = CorrelationAngle(rows, m, nx, ny, angle);
  EXPECT_NEAR(static_cast<double>(dot), ref::kPairStats[2], 1e-12);
  EXPECT_NEAR(static_cast<double>(nx), ref::kPairStats[3], 1e-13);
  EXPECT_NEAR(static_cast<double>(ny), ref::kPairStats[4], 1e-13);
  EXPECT_NEAR(static_cast<double>(angle), ref::kPairStats[5], 1e-14);
  EXPECT_EQ(m[0][0], std::sqrt(std::fabs(dot)));
}

TEST(Correlation, CovarianceOfAColumnWithItselfIsThePopulationVariance) {
  // The squared deviations 9, 1, 1, 1, 0, 0, 4 and 16 add up to 32, and dividing by n = 8 gives 4;
  // dividing by n - 1 would not.
  const std::vector<double> a = {2, 4, 4, 4, 5, 5, 7, 9};  // mean 5, population variance 4
  EXPECT_EQ(Covariance(8, 2, TwoColumns<arrays>(a, a)), 4.0);
  EXPECT_EQ(Covariance(0, 2, arrays(1, 3)), 0.0);
}

TEST(Correlation, CoefficientWithoutSpreadIsZero) {
  // A constant column has no variance, which would make the quotient 0 / 0; the result is defined
  // as 0 instead.
  EXPECT_EQ(CorrelationCoefficient(3, 2, TwoColumns<arrayss>({1, 2, 3}, {4, 4, 4})), 0);
  EXPECT_NEAR(static_cast<double>(CorrelationCoefficient(3, 2, TwoColumns<arrayss>({1, 2, 3}, {6, 4, 2}))),
              -1.0, 1e-18);
}

TEST(Correlation, AngleOfSpecialPairs) {
  const long double half_pi = std::numbers::pi_v<long double> / 2;
  struct Case {
    const char* name;
    std::vector<double> a, b;
    long double angle, dot;
  };
  // The angle is undefined when a column is all zeros, so these rows fix the convention: a right
  // angle if just one column is zero, 0 if both are.
  const Case cases[] = {
      {"orthogonal", {1, 0, 2}, {0, 3, 0}, half_pi, 0},
      {"one column zero", {0, 0, 0}, {1, 2, 3}, half_pi, 0},
      {"both columns zero", {0, 0, 0}, {0, 0, 0}, 0, 0},
      // The cosine rounds just past 1 here: still the angle 0, not NaN.
      {"parallel",
       {0.1, 0.7, 0.3, 1.3},
       {0.3, 2.1, 0.9, 3.9},
       0,
       0.3 * 0.1 + 0.7 * 2.1 + 0.9 * 0.3 + 1.3 * 3.9},
      {"opposite", {1, 2}, {-2, -4}, 2 * half_pi, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrayss m = TwoColumns<arrayss>(c.a, c.b);
    long double nx = -1, ny = -1, angle = -1;
    const long double dot = CorrelationAngle(static_cast<std::int32_t>(c.a.size()), m, nx, ny, angle);
    EXPECT_FALSE(std::isnan(angle));
    // The tolerance is wide because the arc cosine is steep near 1: a cosine only 1e-19 short of 1
    // already gives an angle of about 4.5e-10.
    EXPECT_NEAR(static_cast<double>(angle), static_cast<double>(c.angle), 1e-9);
    EXPECT_NEAR(static_cast<double>(dot), static_cast<double>(c.dot), 1e-12);
  }
}

}  // namespace
}  // namespace numora
