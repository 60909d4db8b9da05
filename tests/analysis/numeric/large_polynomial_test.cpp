// Polynomial fits of 100,000 points on badly scaled x (near 1e6 with a
// spread of 1, between 1e-7 and 1e-6), an exact cubic and a noisy line, at
// degrees up to 20, against references computed independently by
// large_polynomial_reference.py. The points are made here exactly as there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/regression_kernels.h"
#include "tests/analysis/numeric/large_polynomial_reference.h"

namespace numora {
namespace {

namespace ref = large_polynomial_reference;
constexpr int kN = ref::kPoints;

// Values in [-0.5, 0.5): the top 53 bits of each state of a 64-bit linear
// congruential generator over 2^53, less 0.5 (both steps exact).
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) * 0x1p-53 - 0.5;
  }

 private:
  std::uint64_t state_;
};

struct Points {
  arraydd x, y;  // 1-based
};

Points Make(ref::Points which) {
  Points p{arraydd(kN + 1, 0.0L), arraydd(kN + 1, 0.0L)};
  Noise noise(which == ref::kOffsetCubic ? 1 : which == ref::kTinyCubic ? 2 : 3);
  for (int i = 0; i < kN; ++i) {
    double x = 0, y = 0;
    switch (which) {
      case ref::kOffsetCubic: {
        x = 1e6 + (10.0 * i) * 0x1p-20;
        const double s = x - 1e6;
        y = (1 + s * (2 + s * (-3 + s * 4))) + 0.01 * noise.Next();
        break;
      }
      case ref::kTinyCubic: {
        x = 1e-7 + i * 9e-12;
        const double u = x * 1e6;
        y = (1 + u * (-2 + u * (u * 0.5))) + 0.01 * noise.Next();
        break;
      }
      case ref::kExactCubic:
        x = i * 0x1p-17;
        y = x * (x * (2 - x) - 3) + 1;
        break;
      case ref::kNoisyLine: {
        const double k = std::floor((noise.Next() + 0.5) * 10001) - 5000;
        x = k / 100;
        y = (4 - 0.7 * x) + 3 * noise.Next();
        break;
      }
    }
    p.x[i + 1] = x;
    p.y[i + 1] = y;
  }
  return p;
}

// FNV-1a over the 64-bit patterns of the doubles, as the generator hashes.
std::uint64_t HashBits(const arraydd& v) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (int i = 1; i <= kN; ++i) {
    const double d = static_cast<double>(v[i]);
    unsigned char bytes[8];
    std::memcpy(bytes, &d, 8);
    for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ULL;
  }
  return h;
}

const Points& PointsOf(ref::Points which) {
  static std::map<ref::Points, Points> made;
  auto it = made.find(which);
  if (it == made.end()) it = made.emplace(which, Make(which)).first;
  return it->second;
}

long double RelativeError(long double got, long double want, long double floor) {
  return std::fabs(got - want) / std::max(std::fabs(want), floor);
}

TEST(LargePolynomial, PointsAreTheGenerators) {
  for (const ref::PointsHash& h : ref::kHashes) {
    const Points& p = PointsOf(h.points);
    EXPECT_EQ(HashBits(p.x), h.x) << h.points;
    EXPECT_EQ(HashBits(p.y), h.y) << h.points;
  }
}

// Relative errors these fits meet: the rotated y's residual sum (against
// the larger of the exact SSE and SST), every coefficient of x's powers (an
// exact 0 comes out as 0), the report's sums of squares, and the fitted values
// (against the larger of the value and the spread of y).
constexpr long double kSseError = 1e-21L;
constexpr long double kCoefficientError = 5e-16L;
constexpr long double kStatisticError = 1e-17L;
constexpr long double kFittedError = 1e-16L;

TEST(LargePolynomial, FitsMatchExactLeastSquares) {
  for (const ref::Case& c : ref::kCases) {
    SCOPED_TRACE(c.name);
    const Points& p = PointsOf(c.points);
    const int d = c.degree;
    const PolynomialFit fit(kN, p.x, p.y, d);
    ASSERT_EQ(fit.DeterminedDegree(), d);
    EXPECT_LE(RelativeError(fit.Sse(d), c.sse, c.sst), kSseError);
    arraydd r, fitted;
    ASSERT_TRUE(fit.Fit(d, r, &fitted));
    for (int j = 0; j <= d; ++j) {
      if (c.coef[j] == 0)
        EXPECT_EQ(r[j], 0) << "b" << j;
      else
        EXPECT_LE(RelativeError(r[j], c.coef[j], 0), kCoefficientError)
            << "b" << j << ": got " << static_cast<double>(r[j]) << ", want " << static_cast<double>(c.coef[j]);
    }
    EXPECT_LE(RelativeError(r[d + kRegSse], c.sse, c.sst), kStatisticError) << "SSE";
    EXPECT_LE(RelativeError(r[d + kRegSsr], c.ssr, c.sst), kStatisticError) << "SSR";
    EXPECT_LE(RelativeError(r[d + kRegSst], c.sst, 0), kStatisticError) << "SST";
    const long double spread = std::sqrt(c.sst / kN);
    for (std::size_t k = 0; k < ref::kSamples.size(); ++k)
      EXPECT_LE(RelativeError(fitted[ref::kSamples[k] + 1], c.fit[k], spread), kFittedError)
          << "fit " << ref::kSamples[k];
  }
}

TEST(LargePolynomial, BestDegreeIsTheReferencesChoice) {
  for (const ref::DegreeCase& c : ref::kDegreeCases) {
    SCOPED_TRACE(c.name);
    Points p = PointsOf(c.points);
    std::int32_t n = kN;
    LeastSquaresFitDriver(n, p.y, p.x);
    EXPECT_EQ(n, c.degree);
  }
}

}  // namespace
}  // namespace numora
