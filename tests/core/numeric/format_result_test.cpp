#include "core/numeric/format_result.h"

#include <gtest/gtest.h>

#include <limits>

namespace numora {
namespace {

struct FormatCase {
  int decimalPlaces;
  long double value;
  const char* text;
};

class FormatResultTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTable, FormatsWithNegatedDecimalPlaces) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatResult(-c.decimalPlaces, c.value), c.text) << "value " << static_cast<double>(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, FormatResultTable,
    ::testing::Values(FormatCase{4, 3.14159265358979L, "3.1416"}, FormatCase{4, -2.71828L, "-2.7183"},
                      FormatCase{4, 123, "123"}, FormatCase{4, 1.23456789E-10L, "1.2346E-10"},
                      FormatCase{4, 0.00001234L, "1.234E-5"},
                      FormatCase{4, 123456789012345678.0L, "1.2346E17"},
                      // ties go to the even integer
                      FormatCase{0, 2.5L, "2"}, FormatCase{0, 3.5L, "4"},
                      // 15 decimals leave the general text alone
                      FormatCase{15, 1.0L / 3.0L, "0.333333333333333"},
                      // rounding up carries into the whole part; trailing zeros vanish
                      FormatCase{2, 9.999L, "10"}, FormatCase{2, 3.10L, "3.1"},
                      // a mantissa that rounds up to ten keeps its exponent
                      FormatCase{4, 9.99996E20L, "10E20"},
                      // below 1E-4 the text is scientific, so the value never becomes 0.0001
                      FormatCase{4, 0.00005L, "5E-5"},
                      // a negative value rounding to zero loses its sign
                      FormatCase{0, -0.4L, "0"},
                      // the factor 0.01 is slightly above 1/100: decimal halves round down
                      FormatCase{2, 0.125L, "0.12"}, FormatCase{2, 0.375L, "0.37"},
                      // no decimals are ever added
                      FormatCase{4, 0.5L, "0.5"}, FormatCase{4, 0, "0"},
                      FormatCase{4, std::numeric_limits<long double>::infinity(), "INF"},
                      FormatCase{4, -std::numeric_limits<long double>::infinity(), "-INF"},
                      FormatCase{4, std::numeric_limits<long double>::quiet_NaN(), "NAN"}));

TEST(RoundTo, QuotientIsTakenInExtendedPrecision) {
  // In 64-bit arithmetic 0.375 / 0.01 rounds to exactly 37.5 and then to 38;
  // the 80-bit quotient stays below the half.
  EXPECT_EQ(RoundTo(0.375, -2), 0.37);
  EXPECT_EQ(RoundTo(1234.5, 0), 1234.0);
  EXPECT_EQ(RoundTo(1235.5, 0), 1236.0);
  EXPECT_EQ(RoundTo(1250.0, 2), 1200.0);
}

}  // namespace
}  // namespace numora
