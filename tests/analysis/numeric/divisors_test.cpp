#include "analysis/numeric/divisors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/analysis/numeric/divisors_reference.h"
#include "tests/analysis/numeric/former_forms.h"

namespace numora {
namespace {

TEST(Divisors, AgreeWithTheReferenceFromTheSmallestToTheLargestCells) {
  for (const divisors_reference::Case& c : divisors_reference::kCases) {
    EXPECT_EQ(CommonDivisor(c.values), c.divisor) << c.name;
    EXPECT_EQ(CommonMultiple(c.values), c.multiple) << c.name;
  }
}

TEST(Divisors, GiveWhatTheCandidateSearchGave) {
  // Small magnitudes keep the candidate search quick; eight values up to
  // 3000 take the multiple past 2^64, where the order of the rounded
  // products matters.
  std::mt19937 gen(20261217);
  std::uniform_int_distribution<int> count(1, 8), sign(0, 5);
  for (int trial = 0; trial < 3000; ++trial) {
    std::uniform_int_distribution<std::int32_t> magnitude(0, trial % 3 == 0 ? 60 : 3000);
    std::vector<std::int32_t> values(static_cast<std::size_t>(count(gen)));
    for (std::int32_t& v : values) v = sign(gen) == 0 ? -magnitude(gen) : magnitude(gen);
    ASSERT_EQ(CommonDivisor(values), former::CommonDivisor(values)) << "trial " << trial;
    ASSERT_EQ(CommonMultiple(values), former::CommonMultiple(values)) << "trial " << trial;
  }
}

TEST(Divisors, EdgeCasesOfThePart) {
  const struct {
    std::vector<std::int32_t> values;
    std::int64_t divisor;
    long double multiple;
  } cases[] = {
      {{12, 18, 0}, 6, 36},
      {{300000000, 600000000}, 300000000, 600000000},
      {{7}, 7, 7},
      {{4, 6}, 2, 12},
      {{0}, 0, 1},
      {{4, 6, -5}, 1, 12},  // a negative value does not change the multiple
      {{-4, -6}, 2, 1},     // no positive value: the smallest magnitude, and no multiple
      {{}, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommonDivisor(c.values), c.divisor);
    EXPECT_EQ(CommonMultiple(c.values), c.multiple);
  }
}

}  // namespace
}  // namespace numora
