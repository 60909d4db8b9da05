// Result points stored into an array: whole points only, from the given
// start, and the index one past the last stored element.
#include "extensions/opt/result_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numora::qnopt {
namespace {

struct Case {
  std::string name;
  int64_t count;
  int64_t begin;
  int64_t points;                // of the three below
  int64_t next;                  // what the call returns
  std::vector<double> expected;  // the array afterwards (0 = untouched)
};

TEST(ResultArray, StoresWholePointsOnly) {
  // Points of two variables: (1, 2; 3), (4, 5; 6), (7, 8; 9).
  const double points[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<Case> cases = {
      {"all three from 0", 10, 0, 3, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
      {"all three ending at the last element", 10, 1, 3, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"the third does not fit", 10, 2, 3, 8, {0, 0, 1, 2, 3, 4, 5, 6, 0, 0}},
      {"fewer points than room", 10, 0, 1, 3, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0}},
      {"room for less than one point", 10, 8, 3, 8, std::vector<double>(10, 0)},
      {"start past the end", 10, 12, 3, 12, std::vector<double>(10, 0)},
      {"negative start stores nothing", 10, -1, 3, -1, std::vector<double>(10, 0)},
      {"empty array", 0, 0, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> data(c.count, 0.0);
    EXPECT_EQ(StoreResultPoints(data.data(), c.count, c.begin, 2, points, c.points), c.next);
    EXPECT_EQ(data, c.expected);
  }
}

}  // namespace
}  // namespace numora::qnopt
