// LinearOP of LP.dll called directly, the way a caller outside the program would.
#include "outside/lp/linear_op.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/library_loader.h"

namespace {

// Each test gets a freshly loaded library and its own function pointer. The library is a member,
// so it lives as long as the pointer taken from it, and the assertions in SetUp keep a test body
// from running with a null pointer.
class LinearOpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.LoadFromFolder(NUMORA_LP_FOLDER, "LP.dll")) << library_.Error();
    linear_op_ = library_.Function<LinearOpFunction>("LinearOP");
    ASSERT_NE(linear_op_, nullptr);
  }
  numora::SharedLibrary library_;
  LinearOpFunction linear_op_ = nullptr;
};

// max / min x1 + x2 subject to x1 + 2 x2 <= 4, x1 <= 2 (rows of n + 1).
TEST_F(LinearOpTest, DirectionOneMinimisesAnyOtherMaximises) {
  // The objective row comes first and ends in an unused 0, then each constraint row ends in its
  // right-hand side. Maximising takes x1 = 2, leaving 2 x2 <= 2, so x2 = 1 and the sum is 3.
  std::vector<long double> matrix = {1, 1, 0, 1, 2, 4, 1, 0, 2};
  char kinds[] = {'<', '<'};
  double x[2] = {-1, -1}, objective = -1;
  ASSERT_EQ(linear_op_(matrix.data(), 2, 2, kinds, -1, x, &objective), 1);
  EXPECT_NEAR(objective, 3, 1e-9);
  EXPECT_NEAR(x[0], 2, 1e-9);
  EXPECT_NEAR(x[1], 1, 1e-9);
  ASSERT_EQ(linear_op_(matrix.data(), 2, 2, kinds, 1, x, &objective), 1);
  EXPECT_NEAR(objective, 0, 1e-9);
}

TEST_F(LinearOpTest, MalformedProgrammesAreRefusedWithoutTouchingTheOutputs) {
  struct Bad {
    const char* name;
    int n, m;
    char kind;
    long double cell;  // put into the first constraint coefficient
  };
  const Bad kBad[] = {
      {"no variables", 0, 1, '<', 1},
      {"negative row count", 1, -1, '<', 1},
      {"unknown kind", 1, 1, 'x', 1},
      {"not a number", 1, 1, '<', NAN},
      {"infinite coefficient", 1, 1, '<', INFINITY},
  };
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.name);
    std::vector<long double> matrix = {1, 0, b.cell, 5};
    char kinds[] = {b.kind};
    // The value -7 is no result of these programmes, so a write to either output shows.
    double x[1] = {-7}, objective = -7;
    EXPECT_EQ(linear_op_(matrix.data(), b.n, b.m, kinds, -1, x, &objective), 0);
    EXPECT_EQ(x[0], -7);
    EXPECT_EQ(objective, -7);
  }
}

TEST_F(LinearOpTest, NoConstraintsIsBoundedOnlyWhenMinimisingNonNegativeCosts) {
  // Only the objective row is present. With non-negative variables, costs 2 and 3 give a minimum
  // of 0 at the origin, while maximising has no bound and returns 0.
  std::vector<long double> matrix = {2, 3, 0};
  double x[2] = {-1, -1}, objective = -1;
  ASSERT_EQ(linear_op_(matrix.data(), 2, 0, nullptr, 1, x, &objective), 1);
  EXPECT_EQ(objective, 0);
  EXPECT_EQ(linear_op_(matrix.data(), 2, 0, nullptr, -1, x, &objective), 0);
}

}  // namespace
