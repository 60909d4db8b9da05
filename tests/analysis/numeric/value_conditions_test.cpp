/*
 * Checks comparisons of a number against an operator given as text, and ranges built from two
 * bound texts and two operator texts. A parsed range is then probed with values on and around its
 * bounds.
 */
#include "analysis/numeric/value_conditions.h"

#include <gtest/gtest.h>

#include "platform/number_text.h"

namespace numora {
namespace {

TEST(ValueConditionsTest, ComparisonsAndUnknownOperators) {
  struct Case {
    long double left;
    const char* op;
    long double right;
    bool holds;
  };
  // "=>" and the empty text are no operators here, and such a comparison holds: 5 passes against
  // 9, which it would fail if "=>" were read as ">=". Blanks around an operator are ignored.
  const Case cases[] = {
      {2, "=", 2, true},   {2, " > ", 1, true}, {1, ">", 1, false}, {1, "<", 2, true},  {2, ">=", 2, true},
      {3, "<=", 2, false}, {2, "<>", 2, false}, {2, "<>", 3, true}, {5, "=>", 9, true}, {5, "", 9, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Compare(c.left, c.op, c.right), c.holds) << c.left << " " << c.op << " " << c.right;
}

TEST(ValueConditionsTest, RangeSidesAreOptionalAndEmptyBoundsAreZero) {
  const RangeCondition both = ParseRangeCondition(" 1", "<", "<=", "5 ");
  for (long double v : {1.0L, 5.5L}) EXPECT_FALSE(both.Holds(v)) << v;
  for (long double v : {1.5L, 5.0L}) EXPECT_TRUE(both.Holds(v)) << v;

  const RangeCondition upper_only = ParseRangeCondition("", "", "<", "");  // X < 0
  EXPECT_TRUE(upper_only.Holds(-1));
  EXPECT_FALSE(upper_only.Holds(0));

  // An empty operator switches its side off, so the bounds 3 and 4 count for nothing and 0 holds.
  const RangeCondition open = ParseRangeCondition("3", "", "", "4");
  for (long double v : {-1e300L, 0.0L, 1e300L}) EXPECT_TRUE(open.Holds(v)) << v;
}

TEST(ValueConditionsTest, ABoundThatIsNotANumberRaises) {
  EXPECT_THROW(ParseRangeCondition("x1", "<", "", ""), ConversionError);
  EXPECT_THROW(ParseRangeCondition("", "", "<", "5,5"), ConversionError);
}

TEST(ValueConditionsTest, DisplayText) {
  EXPECT_EQ(RangeConditionText("1", "<", "<=", "5"), "1<X<=5");
  EXPECT_EQ(RangeConditionText("", "", "", ""), "X");
}

}  // namespace
}  // namespace numora
