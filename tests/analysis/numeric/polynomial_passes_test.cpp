// The passes a polynomial fit makes over its points: the build for AVX2 with
// fused multiply-add gives the baseline build's results to the bit (so a fit
// does not depend on the processor it runs on), and a power of two in y
// scales every result of a fit exactly, down below the doubles' range.

#include "analysis/numeric/polynomial_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/regression_kernels.h"

namespace numora {
namespace {

struct Data {
  std::string name;
  std::vector<long double> x, y;
};

// n points of a noisy cubic, x = centre + spread * u (u in [-1, 1], three
// decimals as typed), y times y_scale.
Data NoisyCubic(std::string name, int n, long double centre, long double spread, long double y_scale) {
  std::mt19937_64 gen(static_cast<std::uint64_t>(n));
  std::uniform_int_distribution<int> thousandths(-1000, 1000);
  std::normal_distribution<double> noise(0.0, 0.1);
  Data d{std::move(name), {}, {}};
  for (int i = 0; i < n; ++i) {
    const long double u = thousandths(gen) / 1000.0L;
    d.x.push_back(centre + spread * u);
    d.y.push_back((1 - 2 * u + 0.5L * u * u * u + noise(gen)) * y_scale);
  }
  return d;
}

TEST(PolynomialPasses, BothBuildsGiveTheSameBits) {
  if (!polynomial_passes::WideUnitAvailable()) GTEST_SKIP() << "this processor has no AVX2 with fused multiply-add";
  std::vector<Data> sets = {
      // 1001 points: whole vectors, and single points at the end of a block.
      NoisyCubic("noisy cubic", 1001, 0, 1, 1),
      NoisyCubic("x far from 0", 517, 1e6L, 1, 1),
      NoisyCubic("y near 1e-300", 203, 0.5L, 2, 1e-300L),
      // y's unit beyond the doubles: 1 in it is infinite and snaps nothing.
      NoisyCubic("y below the doubles", 203, 0.5L, 2, 1e-400L),
  };
  // t = x exactly and y = t^2: fitted values and residuals snap to 0 and 1.
  Data parabola{"parabola through 0 and 1", {}, {}};
  for (int i = -8; i <= 8; ++i) {
    parabola.x.push_back(i / 8.0L);
    parabola.y.push_back(i * i / 64.0L);
  }
  sets.push_back(parabola);

  for (const Data& data : sets) {
    const int n = static_cast<int>(data.x.size());
    long double lo = data.x[0], hi = data.x[0], biggest = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
      lo = std::min(lo, data.x[i]);
      hi = std::max(hi, data.x[i]);
      biggest = std::max(biggest, std::fabs(data.y[i]));
      sum += data.y[i];
    }
    const polynomial_passes::Points p{data.x.data(), data.y.data(), n,         lo / 2 + hi / 2,
                                      hi / 2 - lo / 2, std::ldexp(1.0L, -(std::ilogb(biggest) + 1))};
    for (const int d : {0, 2, 3, 9}) {
      SCOPED_TRACE(data.name + ", degree " + std::to_string(d));
      // Coefficients of the size of y's, the parabola's own at degree 2.
      std::vector<long double> c(d + 1);
      for (int k = 0; k <= d; ++k) c[k] = biggest * (k % 2 ? -0.7L : 0.3L) / (k + 1);
      if (data.name == parabola.name && d == 2) c = {0, 0, 1};

      std::vector<long double> g_base(d + 1), g_wide(d + 1);
      EXPECT_EQ(polynomial_passes::wide::Residuals(p, c.data(), d, g_wide.data()),
                polynomial_passes::baseline::Residuals(p, c.data(), d, g_base.data()));
      EXPECT_EQ(g_wide, g_base);

      std::vector<long double> f_base(n), f_wide(n);
      const long double mean = sum / n;
      const polynomial_passes::FitSums base = polynomial_passes::baseline::Fitted(p, c.data(), d, mean, f_base.data());
      const polynomial_passes::FitSums wide = polynomial_passes::wide::Fitted(p, c.data(), d, mean, f_wide.data());
      EXPECT_EQ(wide.sse, base.sse);
      EXPECT_EQ(wide.ssr, base.ssr);
      EXPECT_EQ(wide.sst, base.sst);
      EXPECT_EQ(wide.syf, base.syf);
      EXPECT_EQ(f_wide, f_base);
      EXPECT_TRUE(std::isfinite(base.sse) && std::isfinite(base.syf));
      if (data.name == parabola.name && d == 2) {
        EXPECT_EQ(base.sse, 0);
        EXPECT_EQ(f_base, data.y);
      }
    }
  }
}

TEST(PolynomialPasses, PowerOfTwoInYScalesEveryResultExactly) {
  const Data base = NoisyCubic("noisy cubic", 3001, 1.5L, 2, 1);
  const int n = static_cast<int>(base.x.size()), d = 3;
  arraydd x(n + 1), y(n + 1);
  for (int i = 0; i < n; ++i) x[i + 1] = base.x[i];
  const auto fit = [&](int k, arraydd& r, arraydd& fitted) {
    for (int i = 0; i < n; ++i) y[i + 1] = std::ldexp(base.y[i], k);
    const PolynomialFit f(n, x, y, d);
    EXPECT_TRUE(f.Fit(d, r, &fitted));
    return f.Sse(d);
  };
  arraydd r0, f0;
  const long double sse0 = fit(0, r0, f0);
  // Below the doubles (1e-420), near their ends, and far above 1.
  for (const int k : {-1400, -1000, -600, 600, 1000}) {
    SCOPED_TRACE("y times 2^" + std::to_string(k));
    arraydd r, fitted;
    EXPECT_EQ(fit(k, r, fitted), std::ldexp(sse0, 2 * k));
    for (int j = 0; j <= d; ++j) EXPECT_EQ(r[j], std::ldexp(r0[j], k)) << "b" << j;
    for (int s : {kRegSse, kRegSsr, kRegSst, kRegSseAgain, kRegSsrPlusSse})
      EXPECT_EQ(r[d + s], std::ldexp(r0[d + s], 2 * k)) << s;
    EXPECT_EQ(r[d + kRegMultipleR], r0[d + kRegMultipleR]);
    EXPECT_EQ(r[d + kRegCorrelation], r0[d + kRegCorrelation]);
    EXPECT_EQ(r[d + kRegDeviation], std::ldexp(r0[d + kRegDeviation], k));
    for (int i = 1; i <= n; ++i) ASSERT_EQ(fitted[i], std::ldexp(f0[i], k)) << i;
  }
}

}  // namespace
}  // namespace numora
