// The pieces of the system search as plain C++: elimination with complete
// pivoting and the secant iteration.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "extensions/opt/complete_pivoting.h"
#include "extensions/opt/secant_iteration.h"

namespace numora::qnopt {
namespace {

TEST(CompletePivoting, SolvesAndRefusesSingularMatrices) {
  // A zero in the first pivot position, and columns of very different size.
  std::vector<double> m = {0, 2, 1e3, 1, 1, 0, 4, 0, 1};
  std::vector<double> b(3);
  const std::vector<double> x = {2, 1.5, 2};
  for (int i = 0; i < 3; ++i) b[i] = m[i * 3] * x[0] + m[i * 3 + 1] * x[1] + m[i * 3 + 2] * x[2];
  std::vector<double> w;
  ASSERT_TRUE(SolveCompletePivoting(m, b, 3, w));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], x[i], 1e-12) << i;

  struct Case {
    const char* name;
    std::vector<double> m;
  };
  const std::vector<Case> singular = {
      {"dependent rows", {1, 2, 2, 4}},
      {"tiny", {1e-17, 0, 0, 1e-17}},
      {"not a number", {std::nan(""), 1, 1, 1}},
  };
  for (const Case& c : singular) {
    SCOPED_TRACE(c.name);
    std::vector<double> mm = c.m;
    std::vector<double> bb = {1, 1};
    EXPECT_FALSE(SolveCompletePivoting(mm, bb, 2, w));
  }
}

class System : public ResidualSystem {
 public:
  explicit System(std::function<void(const double*, double*)> f) : f_(std::move(f)) {}
  void Residuals(const double* x, double* r) override {
    ++calls;
    f_(x, r);
  }
  int calls = 0;

 private:
  std::function<void(const double*, double*)> f_;
};

TEST(SecantIteration, ConvergesOrFailsAsTheInterpolationAllows) {
  SecantSettings s;
  {
    // Linear: the interpolation is exact, one step reaches the root.
    System linear([](const double* x, double* r) {
      r[0] = 2 * x[0] + x[1] - 3;
      r[1] = x[0] - x[1];
    });
    double z[] = {10, -7};
    const SecantOutcome o = SecantIteration(linear, 2, z, s);
    EXPECT_TRUE(o.success);
    EXPECT_NEAR(z[0], 1, 1e-12);
    EXPECT_NEAR(z[1], 1, 1e-12);
    EXPECT_EQ(linear.calls, 3 + 1);  // one iteration of k + 1, then the check
  }
  {
    System circle([](const double* x, double* r) {
      r[0] = x[0] * x[0] + x[1] * x[1] - 4;
      r[1] = x[0] * x[1] - 1;
    });
    double z[] = {1.8, 0.6};
    const SecantOutcome o = SecantIteration(circle, 2, z, s);
    EXPECT_TRUE(o.success);
    EXPECT_NEAR(z[0], 1.9318516525781364, 1e-7);
    EXPECT_NEAR(z[1], 0.5176380902050416, 1e-7);
    EXPECT_LT(o.measure, 1e-7);
  }
  {
    // Both residuals the same function: the matrix is singular.
    System dependent([](const double* x, double* r) { r[0] = r[1] = x[0] + x[1] - 1; });
    double z[] = {3, 3};
    EXPECT_FALSE(SecantIteration(dependent, 2, z, s).success);
  }
  {
    System undefined([](const double* x, double* r) { r[0] = std::sqrt(x[0]); });
    double z[] = {-1};
    EXPECT_FALSE(SecantIteration(undefined, 1, z, s).success);
    EXPECT_EQ(undefined.calls, 1);
  }
  {
    // The iteration limit ends the iteration with success; R tells.
    SecantSettings once = s;
    once.max_iterations = 1;
    System square([](const double* x, double* r) { r[0] = x[0] * x[0] - 2; });
    double z[] = {5};
    const SecantOutcome o = SecantIteration(square, 1, z, once);
    EXPECT_TRUE(o.success);
    EXPECT_GT(o.measure, 1e-3);
    EXPECT_EQ(square.calls, 3);
  }
}

}  // namespace
}  // namespace numora::qnopt
