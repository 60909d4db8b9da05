/*
 * Checks sorts that reorder elements 1 to n of an array in place, and functions that return the
 * sorted positions of a constant array. Each input is copied before sorting, so both directions
 * start from the same data. Ties get their own test, because a table of values cannot show which
 * of two equals came first.
 */
#include "computewin/numeric/selection_sorts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace numora {
namespace {

TEST(SelectionSortsTest, OrdersBothWays) {
  const struct {
    std::vector<double> values;
    std::vector<double> descending;
  } cases[] = {
      {{3, 1, 2}, {3, 2, 1}},
      {{}, {}},
      {{5}, {5}},
      {{2, -1, 2, 7, -1, 0.5}, {7, 2, 2, 0.5, -1, -1}},
      {{1e300, -1e-300, 0, 4}, {1e300, 4, 0, -1e-300}},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<std::int32_t>(c.values.size());
    arrayd a(n + 2, 99.0);  // element 0 and the spare element stay
    std::copy(c.values.begin(), c.values.end(), a.begin() + 1);
    arrayd d = a;
    SelectionSortDescending(n, d);
    arrayd u = a;
    SelectionSortAscending(n, u);
    for (std::int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(d[i], c.descending[i - 1]) << i;
      // Ascending order is the descending table read from its end: with n = 3, u[1] is compared
      // with index 2, the smallest value.
      EXPECT_EQ(u[i], c.descending[n - i]) << i;
    }
    EXPECT_EQ(d[0], 99.0);
    EXPECT_EQ(d[n + 1], 99.0);
    EXPECT_EQ(u[n + 1], 99.0);
  }
}

// Equal values keep the order they stand in, in both directions; they are
// told apart here by the sign of zero.
TEST(SelectionSortsTest, EqualValuesKeepTheirOrder) {
  arrayd d{0, 0.0, -0.0, 1};
  SelectionSortDescending(3, d);
  EXPECT_EQ(d[1], 1);
  // EXPECT_EQ takes 0.0 and -0.0 as equal, so only the sign bit shows which one stands here.
  EXPECT_FALSE(std::signbit(d[2]));
  EXPECT_TRUE(std::signbit(d[3]));

  arrayd u{0, -0.0, 0.0, -1, 0.0};
  SelectionSortAscending(4, u);
  EXPECT_EQ(u[1], -1);
  EXPECT_TRUE(std::signbit(u[2]));
  EXPECT_FALSE(std::signbit(u[3]));
  EXPECT_FALSE(std::signbit(u[4]));

  const arrayd a{99, 2, 1, 2, 3, 1};
  // Positions count from 1: a[4] = 3 leads, then the 2s at 1 and 3, then the 1s at 2 and 5.
  EXPECT_EQ(DescendingOrder(5, a), (std::vector<std::int32_t>{4, 1, 3, 2, 5}));
  EXPECT_EQ(AscendingOrder(5, a), (std::vector<std::int32_t>{2, 5, 1, 3, 4}));
}

}  // namespace
}  // namespace numora
