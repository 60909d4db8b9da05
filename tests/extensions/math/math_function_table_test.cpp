// What every function of the math module's table shares: while a run error
// is pending it returns 0 at once and leaves the error as it is.
#include <gtest/gtest.h>

#include "extensions/math/math_tables.h"
#include "tests/extensions/math/math_function_fixture.h"

namespace mathtest {
namespace {

class MathFunctionTableTest : public MathFunctionTest {};

TEST_F(MathFunctionTableTest, APendingRunErrorMakesEveryFunctionReturnZeroAndReportNothing) {
  int checked = 0;
  for (const numora::ext::FunctionEntry* e = numora::math::kMathFunctions; e->name[0]; ++e, ++checked) {
    SCOPED_TRACE(enginetest::Narrow(e->name));
    engine.set_run_err(1, u"test::pending", 77, 0, nullptr);
    double xx[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    const int32_t m = e->arg_code >= 0 ? e->arg_code : 3;
    EXPECT_EQ(e->entry(m, xx, nullptr), 0);
    EXPECT_EQ(Pending(), (ErrorSeen{1, u"test::pending", 77}));
  }
  EXPECT_EQ(checked, 40);  // every function of the module is in the table
}

}  // namespace
}  // namespace mathtest
