#include "analysis/numeric/relative_snap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace numora {
namespace {

// Both orders of the snap over one table: they differ only where a value
// made 0 lies within one_within of 1, which takes a bound above 1.
TEST(SnapZeroOne, BothOrdersOverTheirBounds) {
  struct Case {
    long double v, zero_within, one_within;
    long double then_one, zero_stays;
  };
  const Case cases[] = {
      {1e-10L, 1e-9L, 1e-9L, 0, 0},                 // noise becomes 0
      {-1e-10L, 1e-9L, 1e-9L, 0, 0},                // from either side
      {1 + 1e-10L, 1e-9L, 1e-9L, 1, 1},             // near 1 becomes 1
      {1e-9L, 1e-9L, 1e-9L, 1e-9L, 1e-9L},          // the bounds are strict
      {1.5L, 0, 0.5L, 1.5L, 1.5L},
      {1e-12L, 0, 1e-9L, 1e-12L, 1e-12L},           // a bound of 0 tests nothing
      {1 + 1e-12L, 1e-9L, 0, 1 + 1e-12L, 1 + 1e-12L},
      {0.5L, 2, 2, 1, 0},                           // a 0 within reach of 1
      {-0.5L, 0.6L, 1.2L, 1, 0},
      {0.5L, 2, 0.9L, 0, 0},                        // and one out of it
      {1.5L, 1, 1, 1, 1},                           // not 0, so tested against 1
      {1e300L, 1e290L, 1e290L, 1e300L, 1e300L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.v) << " within " << static_cast<double>(c.zero_within)
                                    << ", " << static_cast<double>(c.one_within));
    const long double a = SnapZeroOne(c.v, c.zero_within, c.one_within);
    const long double b = SnapZeroOne<ZeroSnap::kZeroStays>(c.v, c.zero_within, c.one_within);
    EXPECT_EQ(a, c.then_one);
    EXPECT_EQ(b, c.zero_stays);
    // A snapped 0 is +0, whatever the sign of the noise.
    if (a == 0) {
      EXPECT_FALSE(std::signbit(a));
    }
    if (b == 0) {
      EXPECT_FALSE(std::signbit(b));
    }
  }
  // The same in doubles, the type the assignment search works in.
  EXPECT_EQ(SnapZeroOne<ZeroSnap::kZeroStays>(0.25, 3.0, 3.0), 0.0);
  EXPECT_EQ(SnapZeroOne(0.25, 3.0, 3.0), 1.0);
}

}  // namespace
}  // namespace numora
