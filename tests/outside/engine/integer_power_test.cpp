// x^n for the small integer exponents must be std::pow(x, n) to the last bit,
// whatever x is: checked on some tens of millions of values over every exponent.
#include "outside/engine/kernel/integer_power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/outside/engine/double_bits.h"

namespace tavrix {
namespace {

using enginetest::Bits;
using enginetest::Show;

// Runs x through both paths and remembers the first few disagreements.
class Checker {
 public:
  explicit Checker(int n) : n_(n) {}

  void operator()(double x) {
    const uint64_t want = Bits(std::pow(x, n_));
    const double got = IntegerPower(x, n_);
    double quick = 0;
    const bool answered = QuickIntegerPower(x, n_, &quick);
    quick_ += answered;
    ++count_;
    if (Bits(got) != want || (answered && Bits(quick) != want)) {
      if (faults_.size() < 5)
        faults_.push_back("x = " + Show(x) + ", n = " + std::to_string(n_) + ": std::pow " +
                          Show(std::bit_cast<double>(want)) + ", ours " + Show(got));
      ++fault_count_;
    }
  }

  size_t count() const { return count_; }
  size_t quick() const { return quick_; }
  size_t fault_count() const { return fault_count_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  int n_;
  size_t count_ = 0, quick_ = 0, fault_count_ = 0;
  std::vector<std::string> faults_;
};

double Uniform(std::mt19937_64& rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// x with a few random significant bits, so that x^|n| needs about 53 or 54
// of them: exact results, exact ties between two doubles and values a hair
// from a tie, the cases a careless rounding gets wrong.
void FewBits(Checker& check, std::mt19937_64& rng, int n, int count) {
  const int m = std::abs(n);
  for (int i = 0; i < count; ++i) {
    const int bits = (51 + static_cast<int>(rng() % 6)) / m + 1;  // 53..56 bits in x^m
    const uint64_t odd = (rng() & ((uint64_t{1} << bits) - 1)) | (uint64_t{1} << (bits - 1)) | 1;
    const int shift = static_cast<int>(rng() % 81) - 40 - bits;
    double x = std::ldexp(static_cast<double>(odd), shift);
    if (rng() & 1) x = -x;
    check(x);
    check(std::nextafter(x, 0.0));
    check(std::nextafter(x, 2 * x));
  }
}

// x so that x^n lands near the edges: overflow, the smallest normal, the
// smallest subnormal, and the range the quick path keeps to.
void NearThresholds(Checker& check, int n) {
  const double edges[] = {1024, 1023.5, -1022, -1074, -1075, 900, -900, 960, -960};
  for (double e : edges) {
    const double centre = std::exp2(e / n);
    double x = centre;
    for (int j = 0; j < 3000; ++j) x = std::nextafter(x, 0.0);
    for (int j = 0; j < 6000; ++j, x = std::nextafter(x, 2 * x)) {
      check(x);
      check(-x);
    }
  }
}

// x around the bounds past which x^n is certainly inf or 0 (|x|^|n| at
// least 2^1025 or at most 2^-1080), on both sides of each, both signs.
void NearCertainBounds(Checker& check, int n) {
  const int m = std::abs(n);
  for (const int e : {(1025 + m - 1) / m, (1080 + m - 1) / m}) {
    for (const int s : {e, -e}) {
      double x = std::ldexp(1.0, s);
      if (!std::isfinite(x) || x == 0) continue;
      for (int j = 0; j < 2000; ++j) x = std::nextafter(x, 0.0);
      for (int j = 0; j < 4000; ++j, x = std::nextafter(x, INFINITY)) {
        check(x);
        check(-x);
      }
    }
  }
}

void Special(Checker& check) {
  const double inf = INFINITY, nan = NAN;
  for (double x : {0.0, -0.0, inf, -inf, nan, -nan, 0x1p-1074, -0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp-1023,
                   0x1.fffffffffffffp1023, -0x1.fffffffffffffp1023, 1.0, -1.0})
    check(x);
  for (int k = -1074; k <= 1023; ++k) {  // exact powers of two
    check(std::ldexp(1.0, k));
    check(-std::ldexp(1.0, k));
  }
  for (int k = 1; k <= 100000; ++k) {  // integers: exact results while they fit, rounded beyond
    check(k);
    check(-k);
    check(k + 0.5);
    check(1.0 / k);
  }
}

TEST(IntegerPower, IsStdPowToTheLastBit) {
  std::mt19937_64 rng(20261218);
  for (int n = kMinQuickPower; n <= kMaxQuickPower; ++n) {
    if (n == 0) continue;
    Checker check(n);
    for (int i = 0; i < 300000; ++i) check(std::bit_cast<double>(rng()));  // any bit pattern
    for (int i = 0; i < 100000; ++i) {                                     // near 1
      check(1.0 + Uniform(rng, -0x1p-20, 0x1p-20));
      check(std::bit_cast<double>(Bits(1.0) + rng() % 4096 - 2048));
    }
    for (int i = 0; i < 400000; ++i) {  // everyday values, both signs, many sizes
      const double x = std::ldexp(Uniform(rng, 1.0, 2.0), static_cast<int>(rng() % 121) - 60);
      check(rng() & 1 ? x : -x);
    }
    FewBits(check, rng, n, 100000);
    NearThresholds(check, n);
    NearCertainBounds(check, n);
    Special(check);
    EXPECT_EQ(check.fault_count(), 0u)
        << check.fault_count() << " differences, first: " << ::testing::PrintToString(check.faults());
    // The quick path answers almost everything that is not extreme.
    EXPECT_GT(check.quick(), check.count() / 2) << "n = " << n;
  }
}

TEST(IntegerPower, QuickPathLeavesTiesAndExtremesToPow) {
  double out = 0;
  const struct {
    double x;
    int n;
  } cases[] = {
      {134217727.0, 2},  // (2^27 - 1)^2: 54 significant bits, an exact tie
      {3.0, 36},         // outside the exponents handled
      {2.0, 5},          // a power of two
      {0x1p200, 5},      // past the range kept to
      {0x1p-200, -5},    // the same through the reciprocal
      {0.0, 3},          // zero
      {NAN, 2},          // nan
      {INFINITY, -2},    // inf
      {0x1p-1074, 2},    // subnormal
  };
  for (const auto& c : cases) EXPECT_FALSE(QuickIntegerPower(c.x, c.n, &out)) << c.x << "^" << c.n;
  // Values a fifth of an ulp or more from a tie are answered (checked against
  // exact rational arithmetic), and the answer is std::pow's.
  const struct {
    double x;
    int n;
  } answered[] = {{-2.9, 7}, {0.7, 16}, {-3.7, -5}, {2.3, -3}, {1.7, -2}};
  for (const auto& c : answered) {
    ASSERT_TRUE(QuickIntegerPower(c.x, c.n, &out)) << c.x << "^" << c.n;
    EXPECT_EQ(Bits(out), Bits(std::pow(c.x, c.n))) << c.x << "^" << c.n;
  }
}

}  // namespace
}  // namespace tavrix
