// The least-squares and least-absolute-deviation kernels on hard inputs (data
// near 1e-8 and 1e300, x far from 0 next to its spread, mixed scales, high
// degrees, noisy lines of many lengths, heavy tails) against references
// computed independently by hard_regression_reference.py.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/numeric/lad_regression.h"
#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/regression_kernels.h"
#include "tests/analysis/numeric/hard_regression_reference.h"

namespace numora {
namespace {

namespace ref = hard_regression_reference;

arraydd OneBasedExt(const std::vector<double>& values) {
  arraydd v(values.size() + 1, 0.0L);
  for (std::size_t i = 0; i < values.size(); ++i) v[i + 1] = values[i];
  return v;
}

arrayd OneBased(const std::vector<double>& values) {
  arrayd v(values.size() + 1, 0.0);
  for (std::size_t i = 0; i < values.size(); ++i) v[i + 1] = values[i];
  return v;
}

// |got - want| within `rel` of |want| (or of `floor`, for values that are
// rounding noise next to the data, such as the SSE of an exact fit).
void ExpectClose(long double got, long double want, long double rel, long double floor, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), rel * std::max(std::fabs(want), floor))
      << what << ": got " << static_cast<double>(got) << ", want " << static_cast<double>(want);
}

void ExpectStatistics(const arraydd& r, int m, long double sse, long double ssr, long double sst) {
  ExpectClose(r[m + kRegSse], sse, 1e-9L, sst, "SSE");
  ExpectClose(r[m + kRegSsr], ssr, 1e-9L, sst, "SSR");
  ExpectClose(r[m + kRegSst], sst, 1e-9L, 0, "SST");
  for (int j = 0; j <= m + kRegDeviation; ++j) EXPECT_TRUE(std::isfinite(r[j])) << j;
  if (sst > 0) ExpectClose(r[m + kRegMultipleR], std::sqrt(ssr / (ssr + sse)), 1e-9L, 0, "R");
}

TEST(HardRegression, RegressionCoreMatchesExactLeastSquares) {
  for (const ref::RegressionCase& c : ref::kRegressionCases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.y.size()), m = c.m;
    arrayss a(n + 1, m + 2);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < m; ++j) a[i + 1][j + 1] = c.x[static_cast<std::size_t>(i) * m + j];
      a[i + 1][m + 1] = c.y[i];
    }
    arraydd r(m + 10, 0.0L);
    std::int32_t nn = n, mm = m;
    RegressionCore(nn, mm, a, r);
    for (int j = 0; j <= m; ++j) ExpectClose(r[j], c.coef[j], 1e-9L, 0, "b" + std::to_string(j));
    ExpectStatistics(r, m, c.sse, c.ssr, c.sst);
  }
}

TEST(HardRegression, PolynomialFitsMatchExactLeastSquares) {
  for (const ref::PolynomialCase& c : ref::kPolynomialCases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.y.size()), d = c.degree;
    arraydd r, fitted;
    const arraydd x = OneBasedExt(c.x), y = OneBasedExt(c.y);
    const PolynomialFit fit(n, x, y, d);
    ASSERT_TRUE(fit.Fit(d, r, &fitted));
    for (int j = 0; j <= d; ++j) ExpectClose(r[j], c.coef[j], 1e-8L, 0, "b" + std::to_string(j));
    ExpectStatistics(r, d, c.sse, c.ssr, c.sst);
    ExpectClose(fit.Sse(d), c.sse, 1e-9L, c.sst, "Sse(d)");
    // The fitted values (what the least-squares forecast lists) are those
    // of the exact polynomial.
    for (int i = 1; i <= n; ++i)
      ExpectClose(fitted[i], c.fit[i - 1], 1e-9L, std::sqrt(c.sst / n), "fit " + std::to_string(i));
  }
}

TEST(HardRegression, BestDegreePenalisesEveryFurtherDegree) {
  for (const ref::DegreeCase& c : ref::kDegreeCases) {
    SCOPED_TRACE(c.name);
    arraydd x = OneBasedExt(c.x), y = OneBasedExt(c.y);
    std::int32_t n = static_cast<std::int32_t>(c.y.size());
    LeastSquaresFitDriver(n, y, x);
    EXPECT_EQ(n, c.degree);
    EXPECT_EQ(y[0], c.degree);
  }
}

TEST(HardRegression, PolynomialThroughAPointMatchesExactLeastSquares) {
  for (const ref::ThroughCase& c : ref::kThroughCases) {
    SCOPED_TRACE(c.name);
    const int points = static_cast<int>(c.y.size());
    std::int32_t n = points, m = c.degree;
    arrayss d(points + 1, m + 2);
    for (int i = 1; i <= points; ++i) {
      d[i][1] = c.x[i - 1] - c.x0;
      d[i][2] = c.y[i - 1];
    }
    arraydd coef(m + 2, 0.0L);
    ASSERT_TRUE(PolyFitThroughPoint(n, m, d, c.x0, c.y0, coef));
    for (int k = 1; k <= m; ++k) ExpectClose(coef[k], c.coef[k - 1], 1e-9L, 0, "c" + std::to_string(k));
  }
}

TEST(HardRegression, LeastAbsoluteDeviationLineIsTheLinearProgrammesOptimum) {
  for (const ref::LadCase& c : ref::kLadCases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.y.size());
    double a = 0, b = 0, mean_deviation = -1;
    LadRegression(OneBased(c.x), OneBased(c.y), n, a, b, mean_deviation);
    // The line's own mean deviation, summed here in extended precision.
    long double own = 0;
    for (int i = 0; i < n; ++i) own += std::fabs(c.y[i] - (static_cast<long double>(a) + static_cast<long double>(b) * c.x[i]));
    own /= n;
    const long double scale = std::max(c.mean_deviation, 1e-12 * std::fabs(c.y[0]));
    EXPECT_LE(own, c.mean_deviation + 1e-9 * scale);
    ExpectClose(mean_deviation, c.mean_deviation, 1e-9L, scale, "mean deviation");
  }
}

}  // namespace
}  // namespace numora
