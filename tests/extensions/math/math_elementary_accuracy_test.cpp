// The element-wise functions as scripts call them, held against exact values
// (mpmath, fixtures/make_elementary_accuracy.py): within 1 ulp over each
// function's range, hard arguments for the reduction by pi/2 included, and
// exactly where the value is a double (zeros keep their sign).
#include <gtest/gtest.h>

#include <string>

#include "tests/extensions/math/elementary_accuracy.h"
#include "tests/extensions/math/math_function_fixture.h"

namespace mathtest {
namespace {

using accuracy::Case;

class MathElementaryAccuracyTest : public MathFunctionTest {};

TEST_F(MathElementaryAccuracyTest, ValuesLieWithinOneUlpOfTheExactOnes) {
  for (const accuracy::Function& f : accuracy::kFunctions) {
    SCOPED_TRACE(f.name);
    const std::u16string call = u"math::" + std::u16string(f.name, f.name + std::char_traits<char>::length(f.name));
    std::u16string args = u"math::arrayinit(1, " + Num(double(f.cases.size()));
    for (const Case& c : f.cases) args += u", " + Num(c.x);
    const Kept k = Result(call + u"(" + args + u"))");
    ASSERT_EQ(k.values.size(), f.cases.size());
    for (size_t i = 0; i < f.cases.size(); ++i) EXPECT_EQ(accuracy::Misses(f.cases[i], k.values[i]), "");

    // Infinities and NaN, made by dividing by zero: what IEEE arithmetic gives.
    const Kept edge = Result(call + u"(math::arrayinit(1, 3, 1, -1, 0) / t::num(math::rn, 0))");
    ASSERT_EQ(edge.values.size(), 3u);
    const double at[3] = {INFINITY, -INFINITY, NAN};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(accuracy::Misses({at[i], f.at_infinities_and_nan[i], true}, edge.values[i]), "");
  }
}

}  // namespace
}  // namespace mathtest
