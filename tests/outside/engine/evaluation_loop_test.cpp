// The evaluation loop's two builds (for any processor, and with fma and the
// quick integer powers inline) run the same bytecode to the same bits, and
// their power instructions are std::pow's to the last bit (a square is x*x).
#include "outside/engine/kernel/evaluation_loop.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "outside/engine/kernel/compiler.h"
#include "outside/engine/kernel/engine_state.h"
#include "outside/engine/kernel/integer_power.h"
#include "tests/outside/engine/double_bits.h"
#include "tests/support/narrow.h"

namespace tavrix {
namespace {

using enginetest::Bits;
using enginetest::Show;
using numora::Narrow;

// What a script's x^n is: std::pow itself (the exponent read back from
// memory, never folded), except that a square is the product x*x.
double Pow(double x, int n) {
  if (n == 2) return x * x;
  volatile double e = n;
  return std::pow(x, e);
}

// Every instruction that raises a variable or the top to a small integer
// power, alone, times a number, and inside a sum or difference, with the same
// operations written out in C++.
struct PowerForm {
  const char* body;  // the definition's body, N standing for the exponent
  double (*expect)(double x, double y, int n);
};

const PowerForm kPowerForms[] = {
    {"x^N", [](double x, double, int n) { return Pow(x, n); }},
    {"(x + y)^N", [](double x, double y, int n) { return Pow(x + y, n); }},
    {"a = x, a^N", [](double x, double, int n) { return Pow(x, n); }},
    {"3 * x^N", [](double x, double, int n) { return 3 * Pow(x, n); }},
    {"a = x, 3 * a^N", [](double x, double, int n) { return 3 * Pow(x, n); }},
    {"y - 3 * x^N", [](double x, double y, int n) { return y - 3 * Pow(x, n); }},
    {"y + 0.5 * x^N", [](double x, double y, int n) { return y + 0.5 * Pow(x, n); }},
    {"a = x, y - 3 * a^N", [](double x, double y, int n) { return y - 3 * Pow(x, n); }},
};

// Values where a power is easy to get wrong: ties and near-ties, the edges of
// the range, specials, any bit pattern.
std::vector<double> HardValues(int n, std::mt19937_64& rng) {
  std::vector<double> v = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           INFINITY,
                           -INFINITY,
                           NAN,
                           -NAN,
                           0x1p-1074,
                           -0x1p-1074,
                           0x1p-1022,
                           2.0,
                           -2.0,
                           0.5,
                           134217727.0,
                           -134217727.0,
                           94906267.0,
                           1e300,
                           -1e-300,
                           0x1p-1000,
                           std::bit_cast<double>(uint64_t{0x7ff8000000000123}),
                           std::bit_cast<double>(uint64_t{0xfff0000000000001})};
  for (const double e : {1024.0, 1023.5, -1022.0, -1074.0, -1075.0, 900.0, -900.0, 960.0, -960.0}) {
    double x = std::exp2(e / n);
    for (int j = 0; j < 40; ++j) x = std::nextafter(x, 0.0);
    for (int j = 0; j < 80; ++j, x = std::nextafter(x, 2 * x)) {
      v.push_back(x);
      v.push_back(-x);
    }
  }
  const int m = std::abs(n);
  for (const int e : {(1025 + m - 1) / m, (1080 + m - 1) / m}) {  // where x^n is certainly inf or 0
    for (const int s : {e - 1, e, -e, 1 - e}) {
      const double x = std::ldexp(1.0, s);
      for (const double y : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY)}) {
        v.push_back(y);
        v.push_back(-y);
      }
    }
  }
  for (int i = 0; i < 1500; ++i) {
    v.push_back(std::bit_cast<double>(rng()));
    v.push_back(
        std::ldexp(std::uniform_real_distribution<double>(1, 2)(rng), static_cast<int>(rng() % 81) - 40));
    // A few significant bits, so that x^|n| needs about 53 or 54: exact
    // results and ties between two doubles.
    const int bits = (51 + static_cast<int>(rng() % 6)) / m + 1;
    const uint64_t odd = (rng() & ((uint64_t{1} << bits) - 1)) | (uint64_t{1} << (bits - 1)) | 1;
    v.push_back(std::ldexp(static_cast<double>(odd), static_cast<int>(rng() % 41) - 20 - bits));
  }
  return v;
}

class EvaluationLoop : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(stack_.Ready()); }

  std::unique_ptr<Module> Compile(const std::u16string& source) {
    CompileError error;
    auto module = CompileModule(source, State().registry, error);
    EXPECT_NE(module, nullptr) << error.code;
    return module;
  }

  double Baseline(Function* f, double x, double y) {
    double params[2] = {x, y};
    return baseline::Run(stack_, f, params, false);
  }

  double Fused(Function* f, double x, double y) {
    double params[2] = {x, y};
    return fused::Run(stack_, f, params, false);
  }

  ThreadStack stack_;
};

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST_F(EvaluationLoop, PowerInstructionsAreStdPowInBothBuilds) {
  const bool fused = QuickPowersAvailable();
  if (!fused) std::puts("no fma on this processor: the baseline build alone is checked");
  std::mt19937_64 rng(20261218);
  const double ys[] = {0.0, -0.0, 1.5, -2.0, 1e300, INFINITY, NAN, -NAN};
  for (int n = kMinQuickPower; n <= kMaxQuickPower; ++n) {
    if (n == 0) continue;
    std::string source;
    for (size_t i = 0; i < std::size(kPowerForms); ++i) {
      std::string body = kPowerForms[i].body;
      body.replace(body.find('N'), 1, n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n));
      source += "f" + std::to_string(i) + "(x, y : a) = " + body + "; ";
    }
    const auto module = Compile(Widen(source));
    ASSERT_NE(module, nullptr);
    int faults = 0;
    for (const double x : HardValues(n, rng)) {
      for (const double y : ys) {
        for (size_t i = 0; i < std::size(kPowerForms) && faults < 5; ++i) {
          Function* f = module->functions[i].get();
          const double want = kPowerForms[i].expect(x, y, n);
          const double got[] = {Baseline(f, x, y), fused ? Fused(f, x, y) : Baseline(f, x, y)};
          for (const double g : got) {
            // Two nans meet only in a sum or difference with y; which of the
            // two comes out is not pinned.
            const bool same = std::isnan(want) && std::isnan(y) ? std::isnan(g) : Bits(g) == Bits(want);
            if (!same) {
              ADD_FAILURE() << kPowerForms[i].body << " with N = " << n << ", x = " << Show(x)
                            << ", y = " << Show(y) << ": " << Show(g) << ", not " << Show(want);
              ++faults;
            }
          }
        }
      }
    }
  }
}

// Everything else the loop does, in both builds alike. Which of two nans a
// sum or product passes on depends on the order each build's compiler picked
// for its operands; any nan is right where one is due.
TEST_F(EvaluationLoop, BothBuildsGiveTheSameBits) {
  if (!QuickPowersAvailable()) GTEST_SKIP() << "no fma on this processor";
  const auto module = Compile(
      u"g(x, y) = x^5 - 3*x^4 - 2*x^3 + 7*x^2 + x - 2;"
      u"h(x, y) = x^-3 + y^-1 - x^16/y^7 + x^1 - y^-16 + x^17 + y^0.5 + (x*y)^3 + x^0;"
      u"k(x, y : a, b) = a = x*y, b = a - x, a^3 + b/a - 2*b^2 - a*b + 1/b - (x < y) + (x == y);"
      u"r(x, y) = x + y * x / (y - 1) - x * x + 1e308 * y;"
      u"c(x, y : s) = s = 0, while(x > 1 && s < 1e6, x = x / 2, s = s + x^3), s + y^4;");
  ASSERT_NE(module, nullptr);
  std::mt19937_64 rng(7);
  std::vector<double> values = {0.0,  -0.0,  1.0,    -1.0,     0.5,       3.0, -2.5, 1e-310,
                                3e60, 1e300, -1e300, INFINITY, -INFINITY, NAN, -NAN, 134217727.0};
  for (int i = 0; i < 300; ++i) {
    values.push_back(std::bit_cast<double>(rng()));
    values.push_back(
        std::ldexp(std::uniform_real_distribution<double>(-2, 2)(rng), static_cast<int>(rng() % 41) - 20));
  }
  for (const auto& f : module->functions) {
    int faults = 0;
    for (const double x : values) {
      for (const double y : values) {
        const double a = Baseline(f.get(), x, y);
        const double b = Fused(f.get(), x, y);
        const bool same = std::isnan(a) ? std::isnan(b) : Bits(a) == Bits(b);
        if (!same && ++faults <= 5)
          ADD_FAILURE() << Narrow(f->name) << "(" << Show(x) << ", " << Show(y) << "): baseline " << Show(a)
                        << ", fused " << Show(b);
      }
    }
  }
}

}  // namespace
}  // namespace tavrix
