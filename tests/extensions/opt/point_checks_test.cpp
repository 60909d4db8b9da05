// What every search asks of a point: value, constraint and ranges.
#include "extensions/opt/point_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace numora::qnopt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returns `result` and writes over its argument, as a script function that
// assigns to its parameters does.
class Overwriting : public Objective {
 public:
  explicit Overwriting(double result) : result_(result) {}
  double Evaluate(double* x) override {
    ++calls;
    seen.assign(x, x + 2);
    // Three elements are written for a two-variable point, so the buffer passed in needs room for
    // one more than the variables; the two-element arrays of the tests must not be passed here
    // directly.
    x[0] = x[1] = x[2] = -7;
    return result_;
  }
  int calls = 0;
  std::vector<double> seen;

 private:
  double result_;
};

TEST(PointChecks, EachFunctionSeesThePointAsGiven) {
  Overwriting f(5), g(1);
  const std::vector<double> lower{0, 0}, upper{1, 1};
  PointChecks checks(f, 2, &lower, &upper, &g);
  const double x[2] = {0.25, 0.5};
  EXPECT_EQ(checks.Value(x), 5);
  EXPECT_TRUE(checks.Admissible(x));
  // By now both functions have overwritten their argument with -7, so a buffer reused without
  // refilling would show up in f.seen, which keeps only the latest call.
  EXPECT_EQ(checks.Value(x), 5);
  EXPECT_EQ(f.seen, (std::vector<double>{0.25, 0.5}));
  EXPECT_EQ(g.seen, (std::vector<double>{0.25, 0.5}));
  EXPECT_EQ(x[0], 0.25);

  Overwriting refusing(0);
  // A constraint result of 0 refuses the point, while the 1 returned by g above admits it.
  EXPECT_FALSE(PointChecks(f, 2, &lower, &upper, &refusing).Admissible(x));
}

// Both ends belong to a range, so 1 is inside and 1.0000000000000002, the next double above it, is
// not. NaN compares false with everything; a check that only looks for coordinates below the lower
// or above the upper end would let it through.
TEST(PointChecks, RangesAreClosedAndANaNCoordinateIsInNone) {
  Overwriting f(0), g(0);
  const std::vector<double> lower{-1, 2}, upper{1, 3};
  const SearchConstraint constraint{lower, upper, &g};
  PointChecks constrained(f, 2, &constraint);
  const struct {
    double x0, x1;
    bool inside;
  } cases[] = {
      {0, 2.5, true},        {-1, 2, true},      {1, 3, true},      {1.0000000000000002, 3, false},
      {0, 1.9999999, false}, {kNaN, 2.5, false}, {0, -kNaN, false},
  };
  for (const auto& c : cases) {
    const double x[2] = {c.x0, c.x1};
    EXPECT_EQ(constrained.InsideRanges(x), c.inside) << c.x0 << ", " << c.x1;
  }
  // g returns 0 and would refuse every point, yet the rows above still expect true: InsideRanges
  // answers for the ranges alone.
  EXPECT_EQ(f.calls + g.calls, 0);  // the ranges call no function
}

TEST(PointChecks, WithoutConstraintEveryPointCounts) {
  Overwriting f(3);
  PointChecks unconstrained(f, 2, nullptr);
  const double far[2] = {1e300, kNaN};
  EXPECT_TRUE(unconstrained.InsideRanges(far));
  EXPECT_TRUE(unconstrained.Admissible(far));
  EXPECT_EQ(f.calls, 0);

  // Ranges without a constraint function.
  const SearchConstraint ranges_only{{0, 0}, {1, 1}, nullptr};
  PointChecks ranged(f, 2, &ranges_only);
  EXPECT_FALSE(ranged.InsideRanges(far));
  // Admissible asks only the constraint function, so a point outside the ranges passes it when
  // there is none; a caller that needs both conditions has to ask InsideRanges too.
  EXPECT_TRUE(ranged.Admissible(far));
  EXPECT_EQ(f.calls, 0);
}

}  // namespace
}  // namespace numora::qnopt
