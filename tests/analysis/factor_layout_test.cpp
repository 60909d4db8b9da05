/*
 * Checks ParseFactorLayout on texts of the form JXK: a missing side becomes 1, a lone number is K,
 * and spaces around the numbers are ignored.
 */
#include "analysis/factor_layout.h"

#include <gtest/gtest.h>

#include "platform/number_text.h"

namespace numora {
namespace {

TEST(FactorLayout, Texts) {
  struct Case {
    const char* text;
    int J, K;
  };
  const Case cases[] = {
      {"2X3", 2, 3}, {" 2 X 3 ", 2, 3}, {"", 1, 1},  {"   ", 1, 1}, {"X3", 1, 3},
      {"2X", 2, 1},  {"3", 1, 3},       {"X", 1, 1}, {"1X6", 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FactorLayout l = ParseFactorLayout(c.text);
    EXPECT_EQ(l.J, c.J);
    EXPECT_EQ(l.K, c.K);
  }
  // The separator is a capital X, once, between whole numbers.
  for (const char* bad : {"aX2", "2x3", "2X3X4", "2.5X2"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseFactorLayout(bad), ConversionError);
  }
}

}  // namespace
}  // namespace numora
