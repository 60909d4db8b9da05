#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace numora {
namespace {

struct TextCase {
  long double value;
  const char* text;
};

TEST(GeneralText, WorkedValues) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const TextCase cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {0.0001L, "0.0001"},
      {0.25L, "0.25"},
      {1234.5L, "1234.5"},
      {1e14L, "100000000000000"},
      {0.00001L, "1E-5"},
      {1.5e-10L, "1.5E-10"},
      {1e15L, "1E15"},
      {123456789012345678.0L, "1.23456789012346E17"},
      {999999999999999.0L, "999999999999999"},
      {-2.5L, "-2.5"},
      {1.0L / 3.0L, "0.333333333333333"},
      {static_cast<long double>(1.0f / 3.0f), "0.333333343267441"},
      {0.001L, "0.001"},
      {2.0L / 3.0L, "0.666666666666667"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<long double>::quiet_NaN(), "-NAN"},
      {1e100L, "1E100"},
      {-1.25e-300L, "-1.25E-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << static_cast<double>(c.value);
}

TEST(GeneralText, InvalidOperationsGiveTheNegativeNan) {
  volatile double zero = 0, inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(GeneralText(zero / zero), "-NAN");
  EXPECT_EQ(GeneralText(inf - inf), "-NAN");
  EXPECT_EQ(GeneralText(static_cast<long double>(zero) / zero), "-NAN");
}

TEST(StrToFloat, AcceptsOnlyPlainDecimalNumbers) {
  struct Case {
    const char* text;
    long double value;
  } good[] = {{"1", 1},          {" 2.5 ", 2.5L}, {"-3", -3},     {"+4", 4},
              {".5", 0.5L},      {"5.", 5},       {"1e3", 1000},  {"1E-2", 0.01L},
              {"-1.5e+2", -150}, {"0", 0},        {"1e-5000", 0}, {"-1E-4940", -1e-4940L}};
  for (const auto& c : good) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;

  const char* bad[] = {"",   " ",   "abc",   "1,5", "0x10", "inf", "nan",     "1e",
                       "--1", "1.2.3", "e5", ".",   "1 2",  "1e99999", "\r\n", "1\t2"};
  for (const char* t : bad) EXPECT_THROW(StrToFloat(t), ConversionError) << t;
}

// The blanks around a number are those of every trim: the space and every
// control character, so a cell pasted with its line end still reads.
TEST(StrToFloat, SurroundingBlanksAreTheTrimBlanks) {
  for (const char* t : {"5\r", "5\n", "\t5", "5\r\n", " \v5\f "}) {
    EXPECT_EQ(StrToFloat(t), 5) << t;
    EXPECT_EQ(StrToInt(t), 5) << t;
  }
  EXPECT_EQ(StrToFloat(std::string_view("\0" "5\x1f", 3)), 5);
  // A character of another script is no blank, even when it looks like one.
  EXPECT_THROW(StrToFloat("5\u3000"), ConversionError);
  EXPECT_THROW(StrToFloat("\u00a05"), ConversionError);
}

TEST(StrToFloat, ErrorCarriesTheMessageACommandShows) {
  try {
    StrToFloat("abc");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
}

TEST(StrToInt, RangeAndForm) {
  EXPECT_EQ(StrToInt(" 12 "), 12);
  EXPECT_EQ(StrToInt("-2147483648"), -2147483648LL);
  EXPECT_EQ(StrToInt("2147483647"), 2147483647);
  for (const char* t : {"", "2147483648", "-2147483649", "1.0", "1e2", "x", "+"})
    EXPECT_THROW(StrToInt(t), ConversionError) << t;
  try {
    StrToInt("1.5");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
  }
}

}  // namespace
}  // namespace numora
