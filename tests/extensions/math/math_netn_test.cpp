// The nonlinear solver netn through the real engine, held against
// scipy.optimize.fsolve on small systems (fixtures/), and its linear solver
// called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "extensions/math/gauss_full_pivot.h"
#include "tests/extensions/math/math_function_fixture.h"

namespace mathtest {
namespace {

#include "tests/extensions/math/fixtures/reference_values.inc"

// The systems: each writes its residuals into its last parameters. n counts
// the evaluations (read back with calls()).
const std::u16string kSystems =
    u"circle(x1, x2, f1, f2 : common n) = n++, f1 = x1*x1 + x2*x2 - 4, f2 = x1 - x2;"
    u"ellipse(x1, x2, f1, f2) = f1 = x1 + 2*x2 - 2, f2 = x1*x1 + 4*x2*x2 - 4;"
    u"three(x1, x2, x3, f1, f2, f3) = f1 = 3*x1 - cos(x2*x3) - 0.5,"
    u"  f2 = x1*x1 - 81*(x2 + 0.1)^2 + sin(x3) + 1.06, f3 = exp(-x1*x2) + 20*x3 + (10*3.141592653589793 - "
    u"3)/3;"
    u"linear(x1, x2, f1, f2) = f1 = x1 + x2 - 3, f2 = x1 - x2 - 1;"
    u"flat(x1, x2, f1, f2) = f1 = x1 - x2 + 1, f2 = 1;"  // F(x) is always the mean of F(x + h e1) and F(x + h
                                                         // e2)
    u"undefined(x1, x2, f1, f2) = f1 = sqrt(x1 - 5), f2 = x2;"
    u"odd(x1, x2, f1, f2, g) = f1 = x1;"
    u"two(x, f) = f = x;"
    u"failing(x1, x2, f1, f2 : common n) = n++, if(n > 2, math::Sqrt(1)), f1 = x1, f2 = x2 - 1;"
    u"calls(: common n) = n;";

class MathNetnTest : public MathFunctionTest {
 protected:
  // x after netn(args) from the start; the result goes to *result.
  Values Solve(const std::u16string& start, const std::u16string& args, double* result = nullptr) {
    const std::u16string run = u"X = " + start + u", C = math::netn(" + args + u")";
    if (result) *result = Result(run + u", C", kSystems).value;
    return Result(run + u", X", kSystems).values;
  }
  double Evaluations(const std::u16string& start, const std::u16string& args) {
    return Result(u"X = " + start + u", math::netn(" + args + u"), calls()", kSystems).value;
  }
};

void ExpectNear(const Values& got, std::span<const double> want, double tolerance) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << i;
}

TEST_F(MathNetnTest, FindsTheRootsFsolveFinds) {
  struct Case {
    const char16_t* start;
    const char16_t* function;
    std::span<const double> root;
  } cases[] = {
      {u"math::arrayinit(1, 2, 1, 0.5)", u"@circle", kCircleLineRoot},
      {u"math::arrayinit(1, 2, 1, 2)", u"@ellipse", kEllipseLineRoot},
      {u"math::arrayinit(1, 3, 0.1, 0.1, -0.1)", u"@three", kThreeRoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.function));
    double corrections = 0;
    ExpectNear(Solve(c.start, std::u16string(c.function) + u", X", &corrections), c.root, 1e-6);
    EXPECT_GT(corrections, 0);
    // A smaller eps gets closer.
    ExpectNear(Solve(c.start, std::u16string(c.function) + u", X, 1e-12", &corrections), c.root, 1e-11);
    EXPECT_GT(corrections, 0);
  }
  // Only the first e elements of x take part; the rest stay.
  const Values x = Solve(u"math::arrayinit(1, 4, 1, 0.5, 7, 8)", u"@circle, X");
  EXPECT_EQ(x[2], 7);
  EXPECT_EQ(x[3], 8);
  ExpectNear({x.begin(), x.begin() + 2}, kCircleLineRoot, 1e-6);
  // A linear system needs one correction.
  double corrections = 0;
  ExpectNear(Solve(u"math::arrayinit(1, 2, 0, 0)", u"@linear, X", &corrections), Values{2, 1}, 1e-12);
  EXPECT_EQ(corrections, 1);
}

TEST_F(MathNetnTest, TheBudgetCountsEvaluationsOfTheResiduals) {
  // A start that already solves the system: no correction, x unchanged.
  double result = -9;
  EXPECT_EQ(Solve(u"math::arrayinit(1, 2, 2, 1)", u"@linear, X", &result), (Values{2, 1}));
  EXPECT_EQ(result, 0);
  // k = 1: one evaluation, no correction, 0.
  EXPECT_EQ(Solve(u"math::arrayinit(1, 2, 1, 0.5)", u"@circle, X, 1e-6, 0.1, 0.1, 1.9", &result),
            (Values{1, 0.5}));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Evaluations(u"math::arrayinit(1, 2, 1, 0.5)", u"@circle, X, 1e-6, 0.1, 0.1, 1"), 1);
  // k = 3: two corrections (each with e + 1 evaluations), then 0 with the last iterate in x.
  const Values last = Solve(u"math::arrayinit(1, 2, 1, 0.5)", u"@circle, X, 1e-6, 0.1, 0.1, 3", &result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(last, (Values{1, 0.5}));
  EXPECT_EQ(Evaluations(u"math::arrayinit(1, 2, 1, 0.5)", u"@circle, X, 1e-6, 0.1, 0.1, 3"), 2 * 3 + 1);
}

TEST_F(MathNetnTest, SingularSystemsAndAVanishingDenominatorKeepTheStart) {
  double result = 0;
  // h = 0: every column equals F(x).
  EXPECT_EQ(Solve(u"math::arrayinit(1, 2, 1, 0.5)", u"@circle, X, 1e-6, 0.1, 0", &result), (Values{1, 0.5}));
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Solve(u"math::arrayinit(1, 2, 0, 0)", u"@flat, X", &result), (Values{0, 0}));
  EXPECT_EQ(result, -2);
  // Residuals that are not numbers give no correction either.
  EXPECT_EQ(Solve(u"math::arrayinit(1, 2, 1, 0)", u"@undefined, X", &result), (Values{1, 0}));
  EXPECT_EQ(result, -1);
}

TEST_F(MathNetnTest, RefusesWhatItCannotSolve) {
  const std::u16string x = u"X = math::arrayinit(1, 2, 1, 0.5), ";
  const struct {
    const char16_t* call;
    int32_t code;
  } cases[] = {
      {u"math::netn(@circle)", 1},
      {u"math::netn(@circle, X, 1e-6, 0.1, 0.1, 100, 1)", 1},
      {u"math::netn(5, X)", 2},
      {u"math::netn(@odd, X)", 3},
      {u"math::netn(@two, X)", 3},
      {u"math::netn(@circle, 5)", 4},
      {u"math::netn(@circle, math::rn(1))", 4},
      {u"math::netn(@circle, math::array(1))", 5},
      {u"math::netn(@three, X)", 5},
      {u"math::netn(@circle, X, 0)", 6},
      {u"math::netn(@circle, X, -1e-6)", 6},
      {u"math::netn(@circle, X, 0/0)", 6},
      {u"math::netn(@circle, X, 1e-6, 1)", 6},
      {u"math::netn(@circle, X, 1e-6, 0)", 6},
      {u"math::netn(@circle, X, 1e-6, 0.1, 0.1, 0.9)", 6},
      {u"math::netn(@circle, X, 1e-6, 0.1, 0.1, -5)", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.call));
    EXPECT_EQ(Failure(x + c.call, kSystems), (ErrorSeen{2, u"math::netn", c.code}));
  }
  // An error inside f stops the iteration and stays the one reported.
  EXPECT_EQ(Failure(x + u"math::netn(@failing, X)", kSystems), (ErrorSeen{1, u"math::Sqrt", 1}));
}

TEST(GaussFullPivotSolve, SolvesWithCompletePivoting) {
  int pivots[3];
  // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3: x = 2, y = 3, z = -1.
  double a[9] = {2, 1, -1, -3, -1, 2, -2, 1, 2};
  double b[3] = {8, -11, -3};
  ASSERT_EQ(numora::math::GaussFullPivotSolve(a, b, pivots, 3), 1);
  EXPECT_NEAR(b[0], 2, 1e-15);
  EXPECT_NEAR(b[1], 3, 1e-15);
  EXPECT_NEAR(b[2], -1, 1e-15);

  // Four elements of largest absolute value 2: the first in row-by-row order,
  // (1, 1), is the pivot. Taking the last one, (2, 2), would end in
  // {1.756914893617021, -0.672340425531915, 0.734574468085106}.
  double tied[9] = {0.2, -0.3, 0.2, 0.1, -2.0, -0.3, 2.0, 2.0, -2.0};
  double tied_rhs[3] = {0.7, 1.3, 0.7};
  ASSERT_EQ(numora::math::GaussFullPivotSolve(tied, tied_rhs, pivots, 3), 1);
  EXPECT_EQ(tied_rhs[0], 1.7569148936170211);
  EXPECT_EQ(tied_rhs[1], -0.6723404255319149);
  EXPECT_EQ(tied_rhs[2], 0.7345744680851063);

  // A pivot that adds nothing to 1 counts as zero, however well scaled the rest is.
  double tiny[4] = {1e-17, 0, 0, 1e-17};
  double rhs[2] = {1e-17, 1e-17};
  EXPECT_EQ(numora::math::GaussFullPivotSolve(tiny, rhs, pivots, 2), 0);
  double singular[9] = {1, 2, 4, 2, 4, 8, 1, 1, 1};
  double rhs3[3] = {1, 2, 3};
  EXPECT_EQ(numora::math::GaussFullPivotSolve(singular, rhs3, pivots, 3), 0);
  // A NaN is never a pivot, but it spreads: no finite solution is a failure.
  double with_nan[4] = {NAN, 1, 1, 1};
  double rhs2[2] = {1, 1};
  EXPECT_EQ(numora::math::GaussFullPivotSolve(with_nan, rhs2, pivots, 2), 0);
}

}  // namespace
}  // namespace mathtest
