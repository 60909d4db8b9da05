/*
 * Checks the conversions between numbers and text in both directions. GeneralText is held against
 * worked values and then, over several hundred thousand numbers, against a reference built here on
 * the C library's printf. The parsers StrToFloat, StrToDouble and StrToInt are checked for what
 * they accept, what they refuse with ConversionError and the exact message. The long double cases
 * assume the 80-bit format, whose range and precision go beyond those of double.
 */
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
  // Text has at most 15 significant digits. Plain notation runs from 0.0001 to 15 digits before
  // the point, so 0.00001 and 1e15 switch to an exponent. Negative zero loses its sign, while a
  // NaN keeps it. The float third shows its own digits, 0.333333343267441, since widening it adds
  // no precision.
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

// The general text built from the C library's correctly rounded conversion,
// digit by digit as the formatting rules say.
std::string ReferenceGeneralText(long double value) {
  // The sign is taken from its bit, because a NaN compares false with 0 and value < 0 would miss
  // it.
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buf[64];
  // Gives 15 digits in a fixed layout: one digit, the point, 14 digits from buf + 2, the letter e
  // at 16 and the signed exponent from buf + 17. Rounding happens here, before the notation is
  // chosen, so 999999999999999.5 becomes 1E15.
  std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(value));
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  // The number of digits before the point. For 1234.5 the buffer ends in e+03, so e is 4, and
  // digits 12345 split into 1234 and 5.
  const int e = std::atoi(buf + 17) + 1;
  std::string out = value < 0 ? "-" : "";
  if (e >= -3 && e <= 15) {
    // For 0.0001 e is -3, which puts three zeros between the point and the 1.
    if (e <= 0) return out + "0." + std::string(-e, '0') + digits;
    // Whole numbers get back the zeros stripped above: 1e14 has k = 1 and e = 15, so 14 are added.
    if (k <= e) return out + digits + std::string(e - k, '0');
    return out + digits.substr(0, e) + "." + digits.substr(e);
  }
  out += digits.substr(0, 1);
  if (k > 1) out += "." + digits.substr(1);
  // For 1.5e-10 e is -9, giving E-10. std::to_string writes neither a plus sign nor leading zeros,
  // as the format wants.
  return out + "E" + std::to_string(e - 1);
}

// Values of every kind: any 64-bit or 80-bit pattern, short decimals,
// decimal halves after the 15th digit and their neighbours, powers of ten.
TEST(GeneralText, AgreesWithTheCorrectlyRoundedConversion) {
  // A fixed seed, so a failing value turns up again on the next run.
  std::mt19937_64 random(20240611);
  std::vector<long double> values;
  for (int i = 0; i < 100000; ++i) {
    std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
    // Setting the top bit gives a full 64-bit mantissa, scaled to between 0.5 and 1; the exponent
    // then spreads the values far beyond the range of double.
    const long double m = static_cast<long double>(random() | (1ULL << 63)) * 0x1p-64L;
    values.push_back(std::ldexp(m, static_cast<int>(random() % 8000) - 4000));
  }
  for (int i = 0; i < 50000; ++i) {
    char text[64];
    // From 100000000000000 up, so m has 15 digits and the 5 written after it is the 16th, exactly
    // where rounding decides. The neighbours on both sides must round apart.
    const unsigned long long m = 100000000000000ULL + random() % 900000000000000ULL;
    const int exp10 = static_cast<int>(random() % 700) - 350;
    std::snprintf(text, sizeof text, "%llu5e%d", m, exp10);  // a decimal half after 15 digits
    const long double tie = std::strtold(text, nullptr);
    values.insert(values.end(), {tie, std::nextafter(tie, 0.0L), std::nextafter(tie, 1e4000L)});
    std::snprintf(text, sizeof text, "%llue%d", m % 100000, exp10 % 20);
    values.push_back(std::strtold(text, nullptr));
    // The same short decimal after a trip through double, whose error must disappear again at 15
    // digits.
    values.push_back(static_cast<double>(std::strtold(text, nullptr)));
  }
  for (int k = -4950; k <= 4930; ++k) {
    const long double p = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
    values.insert(values.end(), {p, std::nextafter(p, 0.0L), std::nextafter(p, 1e4000L)});
  }
  values.insert(values.end(), {std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::max(),
                               std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                               999999999999999.5L, 99999999999999.95L, 1234567890123455.0L});
  int failures = 0;
  for (long double v : values)
    for (long double x : {v, -v}) {
      const std::string want = ReferenceGeneralText(x);
      // The count goes up only on a mismatch, and only the first ten are printed; the check after
      // the loop still reports the total.
      if (GeneralText(x) != want && ++failures <= 10)
        ADD_FAILURE() << "value " << want << " (" << std::hexfloat << x << ") reads " << GeneralText(x);
    }
  EXPECT_EQ(failures, 0);
}

TEST(GeneralText, InvalidOperationsGiveTheNegativeNan) {
  // volatile keeps the compiler from working these out in advance, so the NaN and its sign come
  // from the processor, which sets the sign on x86.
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
              {"-1.5e+2", -150}, {"0", 0},        {"0e-5000", 0}, {"-1E-4940", -1e-4940L}};
  // Compared exactly, so the expected fractions need the L suffix: 0.01 as a double is a different
  // number from 0.01L.
  for (const auto& c : good) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;

  const char* bad[] = {"",   " ",   "abc",   "1,5", "0x10", "inf", "nan",     "1e",
                       "--1", "1.2.3", "e5", ".",   "1 2",  "1e99999", "\r\n", "1\t2"};
  for (const char* t : bad) EXPECT_THROW(StrToFloat(t), ConversionError) << t;
}

// One rule for a number that is not 0 but too small to be held: refused,
// never read as 0, in 80 bits as in 64 ("1E-400" is refused there).
TEST(StrToFloat, ANonzeroNumberTooSmallToHoldIsRefused) {
  // The smallest 80-bit number is about 3.6E-4951, and 0.001E-4950 is 1E-4953, so it would round
  // to 0.
  for (const char* t : {"1E-5000", "-1e-5000", "0.001E-4950", "5E-99999"}) {
    EXPECT_THROW(StrToFloat(t), ConversionError) << t;
    EXPECT_TRUE(IsTooSmallNumber(t)) << t;
  }
  // These fit 80 bits but not 64. IsTooSmallNumber goes by the 64-bit limit, so it is true
  // although StrToFloat succeeds.
  for (const char* t : {"1E-400", "-4E-330"}) {
    EXPECT_NE(StrToFloat(t), 0) << t;
    EXPECT_THROW(StrToDouble(t), ConversionError) << t;
    EXPECT_TRUE(IsTooSmallNumber(t)) << t;
  }
  // A zero is not too small whatever its exponent, 4.9E-324 is still held as the smallest double,
  // and 1E400 fails at the other end.
  for (const char* t : {"0E-5000", "0.000E-99999", "4.9E-324", "1E400", "1"}) EXPECT_FALSE(IsTooSmallNumber(t)) << t;
  EXPECT_EQ(StrToFloat("0.000E-99999"), 0);
}

// The blanks around a number are those of every trim: the space and every
// control character, so a cell pasted with its line end still reads.
TEST(StrToFloat, SurroundingBlanksAreTheTrimBlanks) {
  for (const char* t : {"5\r", "5\n", "\t5", "5\r\n", " \v5\f "}) {
    EXPECT_EQ(StrToFloat(t), 5) << t;
    EXPECT_EQ(StrToInt(t), 5) << t;
  }
  // The length is given because the leading zero byte would end a C string. The literal is split
  // since "\05" would be read as one octal escape.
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
  // One step beyond each end of the 32-bit range is refused, and so are 1.0 and 1e2, whole in
  // value but not in form.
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
