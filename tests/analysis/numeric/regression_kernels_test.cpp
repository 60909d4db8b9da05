#include "analysis/numeric/regression_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/numeric/polynomial_fit.h"
#include "tests/analysis/numeric/multiple_regression_reference.h"
#include "tests/analysis/numeric/regression_reference.h"

namespace numora {
namespace {

namespace ref = regression_reference;

// Observations (x rows, y) into the 1-based layout the kernels read:
// A[i][1..m] = x, A[i][m+1] = y, with a few spare rows and columns.
arrayss Design(const std::vector<std::vector<long double>>& x, const std::vector<long double>& y) {
  const std::size_t n = y.size(), m = x.empty() ? 0 : x[0].size();
  arrayss a(n + 3, m + 4);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < m; ++j) a[i + 1][j + 1] = x[i][j];
    a[i + 1][m + 1] = y[i];
  }
  return a;
}

// The powers x, x^2, .., x^d of one variable, built by repeated multiplication.
arrayss PowerDesign(const std::vector<long double>& x, const std::vector<long double>& y, int d) {
  std::vector<std::vector<long double>> rows;
  for (long double v : x) {
    std::vector<long double> row;
    long double p = 1;
    for (int k = 1; k <= d; ++k) row.push_back(p *= v);
    rows.push_back(row);
  }
  return Design(rows, y);
}

arraydd Regress(const arrayss& a, int n, int m, bool poly = false) {
  arraydd r(m + 10, -99.0L);
  std::int32_t nn = n, mm = m;
  if (poly)
    RegressionCorePoly(nn, mm, a, r);
  else
    RegressionCore(nn, mm, a, r);
  EXPECT_EQ(nn, n);
  EXPECT_EQ(mm, m);
  return r;
}

std::vector<long double> Range(const double* values, std::size_t count) {
  return std::vector<long double>(values, values + count);
}

// --- RegressionCore -----------------------------------------------------------

struct ExactCase {
  const char* name;
  std::vector<long double> y;  // at x = 1..5
  long double b0, b1, sse, ssr, multiple_r, correlation;
};

TEST(RegressionCore, ExactLineAndFlatDataGiveExactStatistics) {
  const ExactCase cases[] = {
      {"line y = 2x + 1", {3, 5, 7, 9, 11}, 1, 2, 0, 40, 1, 1},
      // Both guarded divisions see 0: no NaN.
      {"flat y = 5", {5, 5, 5, 5, 5}, 5, 0, 0, 0, 0, 0},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.name);
    const arrayss a = Design({{1}, {2}, {3}, {4}, {5}}, c.y);
    const arraydd r = Regress(a, 5, 1);
    EXPECT_EQ(r[0], c.b0);
    EXPECT_EQ(r[1], c.b1);
    EXPECT_EQ(r[1 + kRegSse], c.sse);
    EXPECT_EQ(r[1 + kRegSsr], c.ssr);
    EXPECT_EQ(r[1 + kRegSseAgain], c.sse);
    EXPECT_EQ(r[1 + kRegSsrPlusSse], c.ssr + c.sse);
    EXPECT_EQ(r[1 + kRegMultipleR], c.multiple_r);
    EXPECT_EQ(r[1 + kRegCorrelation], c.correlation);
    EXPECT_EQ(r[1 + kRegZero], 0);
    EXPECT_EQ(r[1 + kRegDeviation], c.sse);  // m - 2 is not positive: SSE itself
  }
}

// Coefficients and statistics against numpy's least squares on the same data.
void ExpectMatchesReference(const arraydd& r, int m, const double* beta, const double* stats) {
  for (int j = 0; j <= m; ++j) EXPECT_NEAR(static_cast<double>(r[j]), beta[j], 1e-11) << "b" << j;
  EXPECT_NEAR(static_cast<double>(r[m + kRegSse]), stats[0], 1e-11 * stats[2]);
  EXPECT_NEAR(static_cast<double>(r[m + kRegSsr]), stats[1], 1e-11 * stats[2]);
  EXPECT_NEAR(static_cast<double>(r[m + kRegSst]), stats[2], 1e-11 * stats[2]);
  EXPECT_EQ(r[m + kRegSseAgain], r[m + kRegSse]);
  EXPECT_EQ(r[m + kRegSsrPlusSse], r[m + kRegSsr] + r[m + kRegSse]);
  EXPECT_NEAR(static_cast<double>(r[m + kRegMultipleR]), stats[3], 1e-12);
  EXPECT_NEAR(static_cast<double>(r[m + kRegCorrelation]), stats[4], 1e-12);
  EXPECT_EQ(r[m + kRegZero], 0);
  EXPECT_NEAR(static_cast<double>(r[m + kRegDeviation]), stats[5], 1e-11);
}

TEST(RegressionCore, ThreeVariablesMatchNumpy) {
  const std::size_t n = std::size(ref::kThreeVarY);
  std::vector<std::vector<long double>> x(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = Range(ref::kThreeVarX + 3 * i, 3);
  const arrayss a = Design(x, Range(ref::kThreeVarY, n));
  const arraydd r = Regress(a, static_cast<int>(n), 3);
  // With m = 3 the last element is sqrt(SSE / 1).
  ExpectMatchesReference(r, 3, ref::kThreeVarBeta, ref::kThreeVarStats);
  EXPECT_EQ(r[3 + kRegDeviation], std::sqrt(r[3 + kRegSse]));
}

TEST(RegressionCore, PolynomialTwinMatchesNumpyOnPowers) {
  const std::size_t n = std::size(ref::kCubicY);
  const arrayss a = PowerDesign(Range(ref::kCubicX, n), Range(ref::kCubicY, n), 3);
  ExpectMatchesReference(Regress(a, static_cast<int>(n), 3, true), 3, ref::kCubicBeta, ref::kCubicStats);
}

TEST(RegressionCore, DuplicatedColumnCompletesWithTheSameFit) {
  // x2 = x1: the normal matrix is singular. The reduction skips the dependent
  // row; the fit itself is still the line y = 2x + 1.
  const arrayss a = Design({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {3, 5, 7, 9, 11});
  for (bool poly : {false, true}) {
    const arraydd r = Regress(a, 5, 2, poly);
    for (int j = 0; j < 2 + 10; ++j) EXPECT_TRUE(std::isfinite(r[j])) << j;
    EXPECT_EQ(r[0], 1);
    EXPECT_NEAR(static_cast<double>(r[1] + r[2]), 2.0, 1e-15);
    EXPECT_EQ(r[2 + kRegSse], 0);
    EXPECT_EQ(r[2 + kRegMultipleR], 1);
  }
}

// Constant, repeated, aliased, polynomial and nearly collinear columns,
// spreads of 1e-8 of the mean, offsets and mixed scales: every coefficient
// and statistic to 12 significant digits of the exact least squares, and the
// variables that are combinations of the others named (their coefficients
// 0, the rest the fit without them).
TEST(RegressionCore, HardDesignsMatchExactLeastSquares) {
  for (const multiple_regression_reference::Case& c : multiple_regression_reference::kCases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.y.size()), m = c.m;
    arrayss a(n + 1, m + 2);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < m; ++j) a[i + 1][j + 1] = std::strtold(c.x[static_cast<std::size_t>(i) * m + j], nullptr);
      a[i + 1][m + 1] = std::strtold(c.y[i], nullptr);
    }
    arraydd r(m + 10, -99.0L), fitted;
    std::int32_t nn = n, mm = m;
    const std::vector<std::int32_t> dependent = RegressionCore(nn, mm, a, r, &fitted);
    EXPECT_EQ(dependent, std::vector<std::int32_t>(c.dependent.begin(), c.dependent.end()));
    long double largest = 0;
    for (int j = 0; j <= m; ++j) largest = std::max(largest, std::fabs(c.coef[j]));
    for (int j = 0; j <= m; ++j)
      EXPECT_LE(std::fabs(r[j] - c.coef[j]), 1e-12L * std::fabs(c.coef[j]) + 1e-18L * largest)
          << "b" << j << " " << static_cast<double>(r[j]) << " want " << static_cast<double>(c.coef[j]);
    EXPECT_LE(std::fabs(r[m + kRegSse] - c.sse), 1e-12L * c.sse + 1e-28L * c.sst) << static_cast<double>(r[m + kRegSse]);
    EXPECT_LE(std::fabs(r[m + kRegSsr] - c.ssr), 1e-12L * c.ssr);
    EXPECT_LE(std::fabs(r[m + kRegSst] - c.sst), 1e-12L * c.sst);
    EXPECT_EQ(r[m + kRegSseAgain], r[m + kRegSse]);
    EXPECT_LE(std::fabs(r[m + kRegMultipleR] - c.multiple_r), 1e-12L);
    EXPECT_LE(std::fabs(r[m + kRegCorrelation] - c.multiple_r), 1e-12L);
    // The fitted values are y less the residuals of the same solution.
    long double sse = 0;
    for (int i = 1; i <= n; ++i) sse += (a[i][m + 1] - fitted[i]) * (a[i][m + 1] - fitted[i]);
    EXPECT_LE(std::fabs(sse - r[m + kRegSse]), 1e-12L * c.sse + 1e-28L * c.sst);
  }
}

TEST(RegressionCore, NoObservationsGiveZeros) {
  const arrayss a(3, 4);
  const arraydd r = Regress(a, 0, 1);
  for (int j = 0; j <= 1 + kRegDeviation; ++j) EXPECT_EQ(r[j], 0) << j;
}

// --- LeastSquaresFitDriver ------------------------------------------------------

struct Points {
  arraydd x, y;
};

Points NoisyCurve(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> noise(0.0, 0.3);
  Points p{arraydd(n + 2, 0.0L), arraydd(n + 2, 0.0L)};
  for (int i = 1; i <= n; ++i) {
    const long double x = -1.0L + 3.0L * (i - 1) / std::max(n - 1, 1);
    p.x[i] = x;
    p.y[i] = 1 - 2 * x + 0.5 * x * x * x + noise(gen);
  }
  return p;
}

TEST(LeastSquaresFitDriver, ExactLineStaysAtDegreeOne) {
  arraydd x = {0, 1, 2, 3, 4, 5}, y = {0, 3, 5, 7, 9, 11};
  const arraydd x_before = x, y_before = y;
  std::int32_t n = 5;
  LeastSquaresFitDriver(n, y, x);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(y[0], 1);
  EXPECT_EQ(x, x_before);
  EXPECT_TRUE(std::equal(y.begin() + 1, y.end(), y_before.begin() + 1));
}

TEST(LeastSquaresFitDriver, NeverChoosesADegreeOfNOrMore) {
  // On these points a degree of n or more, whose normal system is singular,
  // reaches a larger criterion by rounding alone.
  const std::vector<std::vector<std::pair<long double, long double>>> fixtures = {
      {{3.6L, 5}, {0.1L, 3.2L}, {0.1L, 8.8L}},
      {{7.6L, 1}, {7.1L, 1.7L}, {7.6L, 2}},
      {{3.6L, 5}, {0.1L, 3.2L}, {0.1L, 8.8L}, {1.4L, 1.4L}},
      {{7.6L, 1}, {7.1L, 1.7L}, {7.6L, 2}, {2.9L, 3.7L}},
  };
  for (const auto& points : fixtures) {
    const int n = static_cast<int>(points.size());
    SCOPED_TRACE(n);
    Points p{arraydd(n + 1, 0.0L), arraydd(n + 1, 0.0L)};
    for (int i = 1; i <= n; ++i) std::tie(p.x[i], p.y[i]) = points[i - 1];
    std::int32_t nn = n;
    LeastSquaresFitDriver(nn, p.y, p.x);
    EXPECT_GE(nn, 1);
    EXPECT_LT(nn, n);
    EXPECT_EQ(p.y[0], nn);
  }
  for (int n : {1, 2, 5, 8}) {
    SCOPED_TRACE(n);
    for (unsigned seed = 1; seed <= 5; ++seed) {
      Points p = NoisyCurve(n, seed);
      std::int32_t nn = n;
      LeastSquaresFitDriver(nn, p.y, p.x);
      EXPECT_GE(nn, 1);
      EXPECT_LE(nn, std::max(1, n - 1));
      EXPECT_EQ(p.y[0], nn);
    }
  }
}

// --- HouseholderLeastSquares --------------------------------------------------------

// The folding of blocks written plainly: for each reflector, its column's
// squared length, then each later column's product with it and update, in
// separate passes; the triangle row by row as the class keeps it.
class PlainFolding {
 public:
  explicit PlainFolding(int count) : count_(count), t_(static_cast<std::size_t>(count) * count) {}

  void AddRows(std::vector<long double> block, std::size_t stride, std::size_t rows) {
    const auto dot = [rows](const long double* a, const long double* b) {
      long double s[4] = {0, 0, 0, 0};
      std::size_t i = 0;
      for (; i + 4 <= rows; i += 4)
        for (int l = 0; l < 4; ++l) s[l] += a[i + l] * b[i + l];
      for (; i < rows; ++i) s[0] += a[i] * b[i];
      return (s[0] + s[1]) + (s[2] + s[3]);
    };
    for (int k = 0; k < count_; ++k) {
      long double* v = block.data() + stride * k;
      const long double top = T(k, k), sigma = dot(v, v);
      if (sigma == 0) continue;
      const long double norm = std::sqrt(top * top + sigma);
      const long double alpha = top > 0 ? -norm : norm;
      const long double head = top - alpha;
      const long double beta = 1 / (norm * (norm + std::fabs(top)));
      T(k, k) = alpha;
      for (int j = k + 1; j < count_; ++j) {
        long double* w = block.data() + stride * j;
        const long double s = (head * T(k, j) + dot(v, w)) * beta;
        T(k, j) -= s * head;
        for (std::size_t i = 0; i < rows; ++i) w[i] -= s * v[i];
      }
    }
  }

  long double Residual(int k) const {
    const int last = count_ - 1;
    long double rest = T(last, last) * T(last, last);
    for (int j = last - 1; j > k; --j) rest += T(j, last) * T(j, last);
    return rest;
  }

  std::vector<long double> Solve(int k) const {
    const int last = count_ - 1;
    const long double length = std::sqrt(Residual(-1));
    std::vector<long double> a(k + 1, 0.0L);
    for (int i = k; i >= 0; --i) {
      long double s = std::fabs(T(i, last)) < 1e-15L * length ? 0.0L : T(i, last);
      for (int j = i + 1; j <= k; ++j) s -= T(i, j) * a[j];
      a[i] = s / T(i, i);
    }
    return a;
  }

 private:
  long double& T(int i, int j) { return t_[static_cast<std::size_t>(i) * count_ + j]; }
  long double T(int i, int j) const { return t_[static_cast<std::size_t>(i) * count_ + j]; }
  int count_;
  std::vector<long double> t_;
};

TEST(HouseholderLeastSquares, FoldingMatchesThePlainReflectionsBitForBit) {
  // Blocks of 128, 128, 61 and 3 rows of (c, t, 1, t^2, t^3, y). In the
  // second block c is 0 throughout, so its reflector is skipped and the next
  // one starts from t as it came, where one value is 1e310, beyond the
  // doubles; in the third, c holds values near 1e-310, whose double pairs
  // would underflow. Such values are read whole.
  constexpr int kCount = 6;
  constexpr std::size_t kStride = 128;
  HouseholderLeastSquares qr(kCount);
  PlainFolding plain(kCount);
  std::mt19937_64 gen(5);
  std::uniform_int_distribution<int> digit(-999, 999);
  int block_number = 0;
  for (const std::size_t rows : {128, 128, 61, 3}) {
    std::vector<long double> block(kStride * kCount);
    const auto at = [&](int column, std::size_t i) -> long double& { return block[kStride * column + i]; };
    for (std::size_t i = 0; i < rows; ++i) {
      const long double t = digit(gen) / 1000.0L;
      at(0, i) = block_number == 1 ? 0 : digit(gen) / 7.0L * (block_number == 2 ? 1e-310L : 1);
      at(1, i) = t * (block_number == 1 && i == 7 ? 1e310L : 1);
      at(2, i) = 1;
      at(3, i) = t * t;
      at(4, i) = t * t * t;
      at(5, i) = 1 - 2 * t + t * t * t / 3 + digit(gen) / 1e5L;
    }
    plain.AddRows(block, kStride, rows);
    qr.AddRows(block.data(), kStride, rows);
    ++block_number;
  }
  for (int k = -1; k < kCount - 1; ++k) EXPECT_EQ(qr.Residual(k), plain.Residual(k)) << "k = " << k;
  ASSERT_GT(qr.Independent(), 2);
  for (int k = 0; k < qr.Independent(); ++k) EXPECT_EQ(qr.Solve(k), plain.Solve(k)) << "k = " << k;
}

// --- PolynomialFit ------------------------------------------------------------------

TEST(PolynomialFit, ExactDataGiveExactCoefficientsAndStatistics) {
  struct Case {
    const char* name;
    arraydd x, y;
    int degree;
    std::vector<long double> coef;
    long double ssr;
  };
  const Case cases[] = {
      {"line y = 2x + 1", {0, 1, 2, 3, 4, 5}, {0, 3, 5, 7, 9, 11}, 1, {1, 2}, 40},
      // The terms of degree 0 and 1 cancel to exactly 0.
      {"parabola y = x^2", {0, 1, 2, 3, 4}, {0, 1, 4, 9, 16}, 2, {0, 0, 1}, 129},
      // A degree above the data's own: its coefficient is exactly 0.
      {"line at degree 3", {0, 1, 2, 3, 4, 5}, {0, 3, 5, 7, 9, 11}, 3, {1, 2, 0, 0}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size()) - 1, d = c.degree;
    arraydd r, fitted;
    ASSERT_TRUE(PolynomialFit(n, c.x, c.y, d).Fit(d, r, &fitted));
    // Exact where the value is 0 or 1, else to the last bit or two.
    for (int j = 0; j <= d; ++j) {
      if (c.coef[j] == 0 || c.coef[j] == 1)
        EXPECT_EQ(r[j], c.coef[j]) << j;
      else
        EXPECT_NEAR(static_cast<double>(r[j]), static_cast<double>(c.coef[j]), 1e-18 * std::fabs(c.coef[j])) << j;
    }
    EXPECT_EQ(r[d + kRegSse], 0);
    EXPECT_EQ(r[d + kRegSseAgain], 0);
    EXPECT_NEAR(static_cast<double>(r[d + kRegSsr]), static_cast<double>(c.ssr), 1e-15 * c.ssr);
    EXPECT_EQ(r[d + kRegMultipleR], 1);
    EXPECT_NEAR(static_cast<double>(r[d + kRegCorrelation]), 1.0, 1e-18);
    EXPECT_EQ(r[d + kRegZero], 0);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(static_cast<double>(fitted[i]), static_cast<double>(c.y[i]), 1e-17) << i;
  }
  // Flat data: no spread to explain, both correlations 0 (no NaN).
  arraydd r;
  const arraydd flat_x{0, 1, 2, 3, 4}, flat_y{0, 5, 5, 5, 5};
  ASSERT_TRUE(PolynomialFit(4, flat_x, flat_y, 2).Fit(2, r));
  EXPECT_EQ(r[0], 5);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r[2], 0);
  for (int k : {kRegSse, kRegSsr, kRegSst, kRegMultipleR, kRegCorrelation}) EXPECT_EQ(r[2 + k], 0) << k;
}

TEST(PolynomialFit, RefusesDegreesThePointsDoNotDetermine) {
  struct Case {
    const char* name;
    arraydd x, y;
    int degree, determined;
  };
  std::vector<Case> cases = {
      {"no points", {0}, {0}, 1, 0},
      {"one point", {0, 2}, {0, 3}, 1, 0},
      {"one x value", {0, 2, 2, 2}, {0, 1, 2, 3}, 1, 0},
      // Five points, three distinct x: a parabola at most.
      {"repeated x", {0, 1, 1, 2, 3, 3}, {0, 1, 2, 3, 4, 5}, 3, 2},
  };
  // x near 1e300 at degree 20: the coefficient of x^20 (about 1e-6000) lies
  // below the range of the reals.
  Case far{"x near 1e300", {0}, {0}, 20, 20};
  for (int i = 1; i <= 25; ++i) {
    far.x.push_back(1e300L * (1 + 0.01L * i));
    far.y.push_back(i % 3);
  }
  cases.push_back(far);
  // Five x values within 4e-9 of each other and one far away: their powers
  // beyond the first few cannot be told apart at working precision.
  cases.push_back({"clustered x", {0, 0, 1e-9L, 2e-9L, 3e-9L, 4e-9L, 1}, {0, 1, 2, 1, 2, 1, 3}, 4, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size()) - 1;
    const PolynomialFit fit(n, c.x, c.y, c.degree);
    if (c.determined) {
      EXPECT_EQ(fit.DeterminedDegree(), std::min(c.degree, c.determined));
    }
    arraydd r(3, 7.0L), fitted(3, 7.0L);
    EXPECT_FALSE(fit.Fit(c.degree, r, &fitted));
    EXPECT_EQ(r, arraydd(3, 7.0L));
    EXPECT_EQ(fitted, arraydd(3, 7.0L));
    arraydd again;
    EXPECT_FALSE(PolynomialRegression(n, c.degree, c.x, c.y, again));
  }
}

// --- SolveNormalSystem and PolyFitThroughPoint -----------------------------------

TEST(SolveNormalSystem, SwapsAZeroPivotAndMovesPastASingularColumn) {
  struct Case {
    const char* name;
    std::vector<std::vector<long double>> rows;  // augmented
    std::vector<long double> x;
  };
  const Case cases[] = {
      {"zero leading pivot", {{0, 2, 4}, {3, 1, 5}}, {1, 2}},
      {"3x3", {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}, {2, 3, -1}},
      // Second column all zero after the first step: the reduction moves on
      // and the rows keep what they hold.
      {"singular", {{1, 2, 3}, {2, 4, 6}}, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t nr = static_cast<std::int32_t>(c.rows.size()),
                 nc = static_cast<std::int32_t>(c.rows[0].size());
    arrayss a(nr + 1, nc + 1);
    for (int i = 0; i < nr; ++i)
      for (int j = 0; j < nc; ++j) a[i + 1][j + 1] = c.rows[i][j];
    const arrayss before = a;
    arraydd x(nc + 1, 7.0L);
    SolveNormalSystem(nr, nc, a, x);
    EXPECT_EQ(a, before);
    EXPECT_EQ(x[0], 0);
    for (int i = 0; i < nr; ++i)
      EXPECT_NEAR(static_cast<double>(x[i + 1]), static_cast<double>(c.x[i]), 1e-15);
    for (int i = nr + 1; i <= nc; ++i) EXPECT_EQ(x[i], 0);
  }
}

TEST(PolyFitThroughPoint, QuadraticThroughAPointMatchesNumpy) {
  const std::int32_t points = static_cast<std::int32_t>(std::size(ref::kThroughY));
  std::int32_t n = points, m = 2;
  const double x0 = 1.5, y0 = 2.0;
  arrayss d(points + 1, 4);
  for (int i = 1; i <= n; ++i) {
    d[i][1] = ref::kThroughX[i - 1] - x0;
    d[i][2] = ref::kThroughY[i - 1];
  }
  arraydd c(points + 10, 5.0L);
  EXPECT_TRUE(PolyFitThroughPoint(n, m, d, x0, y0, c));
  EXPECT_EQ(n, m + 1);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[3], 0);
  EXPECT_NEAR(static_cast<double>(c[1]), ref::kThroughCoef[0], 1e-12);
  EXPECT_NEAR(static_cast<double>(c[2]), ref::kThroughCoef[1], 1e-12);
  // D now holds the normal system in rows 1..m and zeros below.
  for (int i = m + 1; i <= points; ++i) EXPECT_EQ(d[i][1], 0) << i;
}

TEST(PolyFitThroughPoint, RefusesADegreeThePointsDoNotDetermine) {
  // Two of the points lie at X0 and tell nothing about the curve there.
  struct Case {
    const char* name;
    std::vector<long double> u;  // x - X0
    int degree;
  };
  const Case cases[] = {
      {"every point at X0", {0, 0, 0}, 1},
      {"two informative points for a cubic", {0, -1, 0, 2}, 3},
      {"repeated x", {1, 1, 1, 2, 2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t points = static_cast<std::int32_t>(c.u.size());
    std::int32_t n = points, m = c.degree;
    arrayss d(points + 1, m + 2);
    for (int i = 1; i <= points; ++i) {
      d[i][1] = c.u[i - 1];
      d[i][2] = i;
    }
    arraydd coef(m + 2, 5.0L);
    EXPECT_FALSE(PolyFitThroughPoint(n, m, d, 1.0, 2.0, coef));
    EXPECT_EQ(n, m + 1);
    for (int k = 0; k <= m + 1; ++k) EXPECT_EQ(coef[k], 0) << k;
  }
}

TEST(PolyFitThroughPoint, StraightLineIsTheSlopeForcedThroughThePoint) {
  // y - Y0 = c (x - X0): c = sum(dx dy) / sum(dx^2).
  const long double xs[] = {0, 1, 2, 4}, ys[] = {1, 2.5, 2.9, 6.2};
  const double x0 = 1, y0 = 2;
  std::int32_t n = 4, m = 1;
  arrayss d(5, 3);  // exactly max(n, m) + 1 rows and m + 2 columns
  long double sxy = 0, sxx = 0;
  for (int i = 1; i <= 4; ++i) {
    d[i][1] = xs[i - 1] - x0;
    d[i][2] = ys[i - 1];
    sxy += (xs[i - 1] - x0) * (ys[i - 1] - y0);
    sxx += (xs[i - 1] - x0) * (xs[i - 1] - x0);
  }
  arraydd c(3, 0.0L);
  EXPECT_TRUE(PolyFitThroughPoint(n, m, d, x0, y0, c));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(static_cast<double>(c[1]), static_cast<double>(sxy / sxx), 1e-15);
}

}  // namespace
}  // namespace numora
