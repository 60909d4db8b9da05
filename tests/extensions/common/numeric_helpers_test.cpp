#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "extensions/common/continued_fraction_root.h"
#include "extensions/common/format_real.h"
#include "extensions/common/kernel_api.h"
#include "extensions/common/lcg.h"
#include "tests/support/narrow.h"

namespace numora::ext {
namespace {

TEST(FormatRealTest, SixteenDigitTexts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1, "1."},
      {-2.5, "-2.5"},
      {0.5, "0.5"},
      {0.05, "5.e-002"},
      {0, "0."},
      {1e20, "1.e+020"},
      {100, "100."},
      {0.1, "0.1"},
      {0.09, "9.e-002"},
      {1.2345678901234567e16, "1.234567890123457e+016"},
      {1e15, "1000000000000000."},  // e = n - 1: still fixed
      {1e16, "1.e+016"},
      {-1.5e-300, "-1.5e-300"},
      {123.456, "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(FormatReal(16, c.value)), c.text) << c.value;
}

TEST(FormatRealTest, RoundingDecidesTheForm) {
  EXPECT_EQ(Narrow(FormatReal(3, 9.999)), "10.");      // rounds up into the next decade
  EXPECT_EQ(Narrow(FormatReal(3, 999.6)), "1.e+003");  // rounds past n - 1
  EXPECT_EQ(Narrow(FormatReal(1, 0.26)), "0.3");
  EXPECT_EQ(Narrow(FormatReal(2, 0.0996)), "0.1");  // e of the rounded value is -1
  EXPECT_EQ(Narrow(FormatReal(32, 1.0)), "");
}

TEST(FormatRealTest, FixedBufferIsNeverOverrun) {
  char16_t buffer[kFormatRealWSize + 8];
  for (char16_t& c : buffer) c = u'#';
  FormatRealW(31, -1.2345678901234567e-300, buffer);
  EXPECT_EQ(buffer[kFormatRealWSize - 1], 0);
  for (int i = kFormatRealWSize; i < kFormatRealWSize + 8; ++i) EXPECT_EQ(buffer[i], u'#');

  FormatRealW(16, 0.05, buffer);
  EXPECT_EQ(std::u16string(buffer), u"5.e-002");
}

TEST(LcgTest, UniformFollowsTheRecurrenceFromZero) {
  ResetLcgStates();
  double s = 0;
  std::vector<double> expected;
  for (int i = 0; i < 5; ++i) {
    s = std::fmod(2053 * s + 13849, 65536);
    expected.push_back(s / 65536);
  }
  EXPECT_EQ(expected[0], 13849.0 / 65536);
  for (double e : expected) EXPECT_EQ(LcgUniform(), e);
}

TEST(LcgTest, NormalHasItsOwnState) {
  ResetLcgStates();
  const double fresh = LcgNormal(0, 1);
  ResetLcgStates();
  for (int i = 0; i < 7; ++i) LcgUniform();
  EXPECT_EQ(LcgNormal(0, 1), fresh);

  double s = 0;
  double sum = 0;
  for (int i = 0; i < 12; ++i) {
    s = std::fmod(2053 * s + 13849, 65536);
    sum += s / 65536;
  }
  EXPECT_DOUBLE_EQ(fresh, sum - 6);
  double state = 0;
  EXPECT_DOUBLE_EQ(LcgNormal(state, 10, 2), (sum - 6) * 2 + 10);
}

TEST(ContinuedFractionRootTest, LinearFunctionStopsInTheFirstPass) {
  std::vector<double> trials;
  double x = 5;
  const int pass = ContinuedFractionRoot(
      [&](double t) {
        trials.push_back(t);
        return 3 * t - 2;
      },
      x, 1e-6, 1e50);
  EXPECT_EQ(pass, 1);
  ASSERT_EQ(trials.size(), 4u);
  EXPECT_EQ(trials[0], 5);
  EXPECT_EQ(trials[1], 5.1);
  EXPECT_EQ(trials[2], 5 + 0.1 * 2);
  EXPECT_NEAR(trials[3], 2.0 / 3, 1e-11);
  EXPECT_NEAR(x, 2.0 / 3, 1e-11);
}

TEST(ContinuedFractionRootTest, SquareRootOfTwo) {
  int evaluations = 0;
  double x = 1;
  const int pass = ContinuedFractionRoot(
      [&](double t) {
        ++evaluations;
        return t * t - 2;
      },
      x, 1e-9, 1e50);
  EXPECT_EQ(pass, 1);
  EXPECT_EQ(evaluations, 6);  // stops at i = 5
  EXPECT_EQ(x, std::sqrt(2.0));
}

TEST(ContinuedFractionRootTest, NoRootRunsAllPasses) {
  int evaluations = 0;
  double x = 0;
  const int pass = ContinuedFractionRoot(
      [&](double t) {
        ++evaluations;
        return t * t + 1;
      },
      x, 1e-12, 1e50);
  EXPECT_EQ(pass, 10);
  EXPECT_EQ(evaluations, 80);
  EXPECT_FALSE(std::isnan(x));
}

// The scheme written out plainly, point after point, each estimate taken in
// full: the runs must go through the same trials to the same result.
int PlainContinuedFractionRoot(const std::function<double(double)>& f, double& x, double eps, double z) {
  const auto zero = [](double t) {
    volatile double sum = 1.0 + std::fabs(t);
    return sum == 1.0;
  };
  double x0 = x, estimate = x0;
  for (int pass = 1; pass <= 10; ++pass) {
    double ys[8], d[8];
    for (int i = 0; i < 8; ++i) {
      const double trial = i <= 2 ? x0 + 0.1 * i : estimate;
      const double y = f(trial);
      ys[i] = y;
      double v = trial;
      bool zero_divisor = false;
      for (int k = 0; k < i && !zero_divisor; ++k) {
        const double divisor = v - d[k];
        if (zero(divisor))
          zero_divisor = true;
        else
          v = (y - ys[k]) / divisor;
      }
      d[i] = zero_divisor ? z : v;
      double g = 0;
      for (int j = i - 1; j >= 0; --j) {
        const double t = g + d[j + 1];
        g = zero(t) ? z : -ys[j] / t;
      }
      estimate = d[0] + g;
      if (std::fabs(y) < eps) {
        x = estimate;
        return pass;
      }
    }
    x0 = estimate;
  }
  x = estimate;
  return 10;
}

// The same double to the last bit, zeros told apart by their sign; any NaN is
// the same as any other. The sign and payload of a NaN that arithmetic
// produces are not fixed: the compiler may compute -a / b as a / -b, or swap
// the operands of a sum (which NaN operand an SSE instruction passes on), and
// at other optimisation levels it does.
bool SameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ContinuedFractionRootTest, SameTrialsAndResultAsThePlainScheme) {
  const struct {
    const char* name;
    std::function<double(double)> f;
  } functions[] = {
      {"quintic", [](double t) { return std::pow(t, 5) - 3 * std::pow(t, 4) - 2 * std::pow(t, 3) + 7 * t * t + t - 2; }},
      {"double root", [](double t) { return (t - 1) * (t - 1); }},
      {"pole", [](double t) { return 1 / (t - 0.5); }},
      {"tangent", [](double t) { return std::tan(t); }},
      {"underflow", [](double t) { return std::exp(-t * t) - 1e-300; }},
      {"NaN below 0", [](double t) { return std::sqrt(t) - 2; }},
      {"flat", [](double) { return 1e-320; }},
      {"huge values", [](double t) { return 1e300 * t; }},
      // Breaks down to NaN trials (overflow, or a NaN start), and the value
      // at a NaN trial is below eps.
      {"zero at NaN", [](double t) { return std::isnan(t) ? 0 : 1e300 * t * t + 1; }},
  };
  std::vector<double> starts = {0, -0.0, 1e-300, -1e-300, 0.3, -7.5, 5e-324, INFINITY, NAN};
  for (double s = 1e-50; s < 1e50; s *= 1.7) {
    starts.push_back(s);
    starts.push_back(-s);
  }
  for (const auto& fn : functions)
    for (const double eps : {1e-6, 1e-12})
      for (const double start : starts) {
        std::vector<double> plain_trials, trials;
        double plain_x = start, x = start;
        const int plain_pass = PlainContinuedFractionRoot(
            [&](double t) { return plain_trials.push_back(t), fn.f(t); }, plain_x, eps, 1e50);
        const int pass =
            ContinuedFractionRoot([&](double t) { return trials.push_back(t), fn.f(t); }, x, eps, 1e50);
        SCOPED_TRACE(std::string(fn.name) + " from " + std::to_string(start));
        EXPECT_EQ(pass, plain_pass);
        EXPECT_TRUE(SameDouble(x, plain_x)) << x << " " << plain_x;
        ASSERT_EQ(trials.size(), plain_trials.size());
        for (size_t i = 0; i < trials.size(); ++i) ASSERT_TRUE(SameDouble(trials[i], plain_trials[i])) << i;
      }
}

int32_t g_pending = 0;
int32_t FakeTestRunErr() { return g_pending; }

TEST(ContinuedFractionRootTest, PendingRunErrorStopsBeforeTheNextPass) {
  KernelApi saved = Kernel();
  Kernel().TestRunErr = &FakeTestRunErr;

  g_pending = 1;
  double x = 3;
  int evaluations = 0;
  EXPECT_EQ(ContinuedFractionRoot([&](double) { return ++evaluations, 1.0; }, x, 1e-9, 1e50), 10);
  EXPECT_EQ(evaluations, 0);
  EXPECT_EQ(x, 3);

  // The error arrives during pass 2: pass 2 completes, pass 3 never starts.
  g_pending = 0;
  x = 0;
  evaluations = 0;
  const int pass = ContinuedFractionRoot(
      [&](double t) {
        if (++evaluations == 10) g_pending = 1;
        return t * t + 1;
      },
      x, 1e-12, 1e50);
  EXPECT_EQ(pass, 2);
  EXPECT_EQ(evaluations, 16);
  Kernel() = saved;
  g_pending = 0;
}

}  // namespace
}  // namespace numora::ext
