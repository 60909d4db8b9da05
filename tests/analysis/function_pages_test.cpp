/*
 * Checks the numeric routines behind the function pages, then the page handlers that turn field
 * text into a result or a message. Numbers are held to reference values by relative error, or
 * exactly where a whole number or a marker is due, while page results are compared as the text a
 * user would read. A handler hands back a PageOutcome whose message and optional result go through
 * ExpectPage; malformed text and singular arguments leave it as exceptions, so those calls stand
 * in EXPECT_THROW or a try block. Tests that evaluate formulas pass one TParser from call to call,
 * and its variables keep what the last evaluation set.
 */
#include "analysis/function_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/numeric/boole_integral.h"
#include "analysis/numeric/prime_factors.h"
#include "analysis/numeric/radix_conversion.h"
#include "analysis/numeric/special_functions.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "tests/analysis/function_pages_reference.h"
#include "tests/analysis/numeric/radix_reference.h"
#include "tests/analysis/numeric/special_functions_reference.h"

namespace numora {
namespace {

// Digamma(1) is the negative of this and Digamma(2) is 1 minus it. It has 17 decimals, so checks
// built on it allow 1e-17 and not the 1e-18 used elsewhere.
constexpr long double kEuler = 0.57721566490153286L;

// The allowance scales with the expected value: 1e-18 at 1133278.39 permits about 1.1e-12. An
// expected value of 0 would accept only an exact 0, and a NaN fails because its comparison is
// false.
void ExpectRelative(long double actual, long double expected, long double tolerance,
                    const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected)) << what << ": " << actual;
}

void ExpectReference(const char* what, long double (*f)(long double),
                     const special_functions_reference::ReferenceValue* begin,
                     const special_functions_reference::ReferenceValue* end) {
  // The inner parentheses make a std::string first; without them two character pointers would be
  // added, which does not compile.
  for (auto* c = begin; c != end; ++c) ExpectRelative(f(c->x), c->value, 1e-13L, what + (" at " + GeneralText(c->x)));
}

TEST(SpecialFunctions, AgreeWithTheReferenceOverTheirWholeRanges) {
  using namespace special_functions_reference;
  ExpectReference("Gamma", Gamma, std::begin(kGamma), std::end(kGamma));
  // Both functions run over the same table, so the two ways of computing gamma are held to the
  // same values, negative arguments included if the table has them.
  ExpectReference("GammaProduct", GammaProduct, std::begin(kGamma), std::end(kGamma));
  ExpectReference("Digamma", Digamma, std::begin(kDigamma), std::end(kDigamma));
  ExpectReference("NormalIntegral", NormalIntegral, std::begin(kNormalIntegral), std::end(kNormalIntegral));
}

TEST(SpecialFunctions, GammaWorkedValuesAndMarkers) {
  // A whole argument is the factorial, exactly.
  EXPECT_EQ(Gamma(5), 24);
  EXPECT_EQ(Gamma(1), 1);
  EXPECT_EQ(Gamma(21), 2432902008176640000.0L);
  ExpectRelative(Gamma(1754), function_pages_reference::kGamma1754, 1e-16L, "Gamma(1754)");  // beyond 64 bits
  // Up to about 1755.5 the value still fits the 80-bit range (the table has
  // 1754.5 and 1754.9); the marker stands only for one that overflows.
  EXPECT_EQ(Gamma(1755.6L), kGammaTooLarge);
  // Gamma(1755) is about 1.98e4930; one more factor of 1755 gives 3.5e4933, past the 80-bit
  // maximum of about 1.19e4932.
  EXPECT_EQ(Gamma(1756), kGammaTooLarge);
  EXPECT_EQ(Gamma(-1755), kGammaTooLarge);
  ExpectRelative(Gamma(0.5L), 1.772453850905516027298L, 1e-18L, "Gamma(0.5)");
  ExpectRelative(Gamma(10.5L), 1133278.3889487855673L, 1e-18L, "Gamma(10.5)");
  // Zero and negative arguments go through GammaProduct.
  EXPECT_EQ(Gamma(-0.5L), GammaProduct(-0.5L));
  ExpectRelative(Gamma(-0.5L), -3.5449077018110320546L, 1e-18L, "Gamma(-0.5)");
  // The marker is the one of GammaProduct, not kGammaTooLarge, because zero is passed on to that
  // function.
  EXPECT_EQ(Gamma(0), kGammaProductTooLarge);
}

TEST(SpecialFunctions, GammaProductCases) {
  EXPECT_EQ(GammaProduct(1), 1);
  EXPECT_EQ(GammaProduct(6), 120);  // whole: (x-1)(x-2)..1 exactly
  ExpectRelative(GammaProduct(2.5L), 1.3293403881791370205L, 1e-18L, "GammaProduct(2.5)");
  // Recurrence from Gamma(0.5): 1.7724539 / ((-1.5)(-0.5)) = 2.3632718.
  ExpectRelative(GammaProduct(-1.5L), 2.3632718012073547031L, 1e-18L, "GammaProduct(-1.5)");
  // A negative whole number is moved off the pole by 1e-10.
  EXPECT_EQ(GammaProduct(-2), GammaProduct(-2 + 1e-10L));
  // Close to -2 gamma behaves like 1/(2d), so a shift of d = 1e-10 gives about 5e9. The bound of
  // 1e9 shows that the shift stayed that small.
  EXPECT_GT(std::fabs(GammaProduct(-2)), 1e9L);
  EXPECT_EQ(GammaProduct(0), kGammaProductTooLarge);
  EXPECT_EQ(GammaProduct(1756), kGammaProductTooLarge);
  EXPECT_TRUE(std::isfinite(GammaProduct(1755)));
}

TEST(SpecialFunctions, ErrorFunctionNormalIntegralDigammaFactorial) {
  EXPECT_EQ(ErrorFunction(0), 0);
  // std::erf works in double, so it can confirm only about 1e-14 here, far less than the long
  // double result carries.
  for (double x : {-2.0, -0.3, 0.5, 1.0, 3.0})
    EXPECT_NEAR(static_cast<double>(ErrorFunction(x)), std::erf(x), 1e-14) << x;
  // Past 100 on either side the function returns a marker and not the limit. ErrorFunctionPage has
  // to translate it, showing 1 for 101 and -1 for -101.
  EXPECT_EQ(ErrorFunction(100.5L), kErrorFunctionTooLarge);
  EXPECT_EQ(ErrorFunction(-101), kErrorFunctionTooLarge);

  EXPECT_EQ(NormalIntegral(0), 0.5L);
  // Arguments beyond 100 in size are held at 100, so the tail stays at its smallest positive value
  // and does not reach 0.
  EXPECT_EQ(NormalIntegral(200), NormalIntegral(100));
  EXPECT_EQ(NormalIntegral(-200), NormalIntegral(-100));
  // A probability: never below 0 or above 1, however deep the tail.
  for (long double x = -100; x <= 100; x += 0.25L) {
    // At -100 the value is around 1e-2174, far below the range of double. The comparison must stay
    // in long double, since a cast would turn it into 0 and fail.
    EXPECT_GT(NormalIntegral(x), 0) << static_cast<double>(x);
    EXPECT_LE(NormalIntegral(x), 1) << static_cast<double>(x);
  }
  // The upper tail rounds to exactly 1, which is why the loop above allows equality at 1 but not
  // at 0.
  EXPECT_EQ(NormalIntegral(100), 1);

  // Neighbouring doubles near 0.577 lie about 1.1e-16 apart, so a tolerance of 1e-17 demands that
  // both sides round to the same double.
  EXPECT_NEAR(static_cast<double>(Digamma(1)), static_cast<double>(-kEuler), 1e-17);
  ExpectRelative(Digamma(2), 1 - kEuler, 1e-17L, "Digamma(2)");
  ExpectRelative(Digamma(1000), 6.9072551956488120521L, 1e-18L, "Digamma(1000)");
  ExpectRelative(Digamma(1e6L), 13.815510057964190771L, 1e-18L, "Digamma(1e6)");
  EXPECT_EQ(Digamma(-2), Digamma(-2 + 1e-10L));
  EXPECT_EQ(Digamma(0), kDigammaAtZero);

  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(5), 120);
  // A negative argument gives 0 here without an exception; FactorialPage raises MathError for the
  // same -3.
  EXPECT_EQ(Factorial(-3), 0);
  EXPECT_EQ(Factorial(1755), kGammaTooLarge);
  // 170! is the largest factorial that fits a double, so it is the last one std::tgamma can
  // confirm.
  ExpectRelative(Factorial(170), std::tgamma(171.0), 1e-14L, "170!");
  EXPECT_TRUE(std::isfinite(Factorial(1754)));
}

// Page handlers: inputs, expected message (empty: none) and result (empty: unchanged).
struct PageCase {
  std::string name;
  // Filled in while the case table is being built, so the handler has already run before any
  // comparison. A handler that throws would end the whole test there, which keeps throwing inputs
  // out of the tables.
  PageOutcome outcome;
  std::string message;
  std::string result;
};

void ExpectPage(const PageCase& c) {
  EXPECT_EQ(c.outcome.message, c.message) << c.name;
  // An absent result and an empty one compare alike here; a case with "" covers both.
  EXPECT_EQ(c.outcome.result.value_or(""), c.result) << c.name;
}

TEST(FunctionPages, SpecialFunctionPages) {
  // Results carry up to 15 significant digits. The gamma page refuses 1750.5 although Gamma itself
  // still has finite values near 1754.9, so the page's limit is tighter than the function's.
  // B(0.5, -0.5) is 0 because only the denominator, Gamma(0), is at a pole.
  const PageCase cases[] = {
      {"gamma empty", GammaPage(""), "你尚未输入数据！", ""},
      {"gamma 5", GammaPage("5"), "", "24"},
      {"gamma 10.5", GammaPage("10.5"), "", "1133278.38894879"},
      {"gamma -0.5", GammaPage("-0.5"), "", "-3.54490770181103"},
      {"gamma too large", GammaPage("1750.5"), "你输入的数据太大，无法计算！", ""},
      {"gamma -1751", GammaPage("-1751"), "你输入的数据太大，无法计算！", ""},
      {"erf empty", ErrorFunctionPage(""), "你尚输入择数据！", ""},
      {"erf 0", ErrorFunctionPage("0"), "", "0"},
      {"erf 101", ErrorFunctionPage("101"), "", "1"},
      {"erf -101", ErrorFunctionPage("-101"), "", "-1"},
      {"beta at a pole of p + q", BetaPage("0.5", "-0.5"), "", "0"},
      {"beta empty", BetaPage("1", ""), "你还没输入数据！", ""},
      {"beta 1 1", BetaPage("1", "1"), "", "1"},
      {"beta 3 2", BetaPage("3", "2"), "", GeneralText(function_pages_reference::kBeta3_2)},
      {"beta p+q beyond 1755", BetaPage("1000", "800"), "你输入的数据太大，无法计算！", ""},
      {"psi empty", DigammaPage(""), "你尚未输入数据！", ""},

      {"normal empty", NormalIntegralPage(""), "你尚未输入数据！", ""},
      {"normal 0", NormalIntegralPage("0"), "", "0.5"},
      {"normal -10", NormalIntegralPage("-10"), "", "7.61985302416053E-24"},
      {"psi 1000", DigammaPage("1000"), "", "6.90725519564881"},
      {"factorial 5", FactorialPage("5"), "", "120"},
      {"factorial empty is 0", FactorialPage(""), "", "1"},
      {"factorial 4.5", FactorialPage("4.5"), "", GeneralText(function_pages_reference::kGamma5_5)},
      {"factorial 1754", FactorialPage("1754"), "", GeneralText(function_pages_reference::kGamma1755)},
      {"factorial 1755", FactorialPage("1755"), "你选择的数据太大，无法计算，请重新选择！       ", ""},
      // Γ(1754.9) = 9.37754511960745549607689e4929 (mpmath), within the 80-bit range.
      {"factorial 1753.9", FactorialPage("1753.9"), "", "9.37754511960746E4929"},
  };
  for (const PageCase& c : cases) ExpectPage(c);
  EXPECT_THROW(GammaPage("x"), ConversionError);
  // The poles of Γ and ψ have no value to show: the division by zero they are.
  for (const char* pole : {"0", "-2", "-1750"}) {
    // The size check comes before the pole check: -1750 raises the error, while -1751, also a
    // pole, gets the "too large" message in the table above.
    EXPECT_THROW(GammaPage(pole), MathError) << pole;
    EXPECT_THROW(DigammaPage(pole), MathError) << pole;
  }
  EXPECT_THROW(FactorialPage("-3"), MathError);
  // A pole in p or q themselves is an error, unlike a pole of p + q alone, which gives 0.
  EXPECT_THROW(BetaPage("0", "1"), MathError);
  EXPECT_THROW(BetaPage("1", "-2"), MathError);
  EXPECT_THROW(GammaPage("1E-4940"), MathError);  // 1/x overflows
  EXPECT_THROW(BetaPage("1", "1,5"), ConversionError);
}

TEST(FunctionPages, BetaValuesAgainstTheReference) {
  const PageOutcome out = BetaPage("0.5", "0.5");
  // Must stop the test when there is no result, because the next line dereferences the optional.
  ASSERT_TRUE(out.result);
  EXPECT_EQ(*out.result, GeneralText(function_pages_reference::kBetaHalfHalf));
}

TEST(FunctionPages, IntegralByBooleRule) {
  TParser parser;
  BooleIntegralResult r = BooleIntegral(parser, "x", 0, 1);
  // Boole's rule works on groups of four intervals, so each count is a multiple of 4: 10004 here,
  // 20004 for a span of 20001, and 1000004 for the capped span.
  EXPECT_EQ(r.intervals, 10004);
  EXPECT_NEAR(static_cast<double>(r.value), 0.5, 1e-15);
  EXPECT_FALSE(r.span_capped);
  // Exact for polynomials up to degree 5.
  r = BooleIntegral(parser, "X^5-3*X^2", -1, 2);
  // The antiderivative is x^6/6 - x^3, so the value is 63/6 - 9 = 1.5. The formula's capital X is
  // the same variable as the "x" passed above.
  EXPECT_NEAR(static_cast<double>(r.value), (64.0 - 1) / 6 - (8.0 + 1), 1e-11);
  r = BooleIntegral(parser, "SIN(X)", 3.14159265358979323846, 0);  // reversed limits
  EXPECT_NEAR(static_cast<double>(r.value), -2, 1e-14);
  // A wide span: N as for 1000000.
  r = BooleIntegral(parser, "1", 0, 2000000);
  EXPECT_TRUE(r.span_capped);
  EXPECT_EQ(r.intervals, 1000004);
  EXPECT_NEAR(static_cast<double>(r.value), 2e6, 1e-6);
  EXPECT_EQ(BooleIntegral(parser, "1", 0, 20001).intervals, 20004);

  // Fields are checked in the order formula, lower, upper, and the first gap decides: "no lower"
  // has both limits empty yet reports only the lower. The wide span is the one case with a message
  // and a result together.
  const PageCase cases[] = {
      {"no formula", IntegralPage(parser, "  ", "0", "1"), "你还没有定义表达式", ""},
      {"no lower", IntegralPage(parser, "x", "", ""), "你还没有定义下限", ""},
      {"no upper", IntegralPage(parser, "x", "0", ""), "你还没有定义上限", ""},
      {"x on [0, 1]", IntegralPage(parser, " x\r\n", "0", "1"), "", "0.5"},
      {"wide", IntegralPage(parser, "1", "0", "2000000"),
       "呵呵！积分上下限之差已超过1000000，计算结果可能不准确        ", "2000000"},
  };
  for (const PageCase& c : cases) ExpectPage(c);
  // The rule evaluates the end points too, so LN(0) at the lower limit raises the error.
  EXPECT_THROW(IntegralPage(parser, "LN(x)", "0", "1"), MathError);
  EXPECT_THROW(IntegralPage(parser, "x+", "0", "1"), ESyntaxError);
}

TEST(FunctionPages, RadixConversion) {
  // Integer and fraction digits are converted apart. In radix 3, "2.12" is 2 and 1/3 + 2/9 = 5/9,
  // rounded to 15 digits. A missing integer part stays missing, so ".1" becomes ".5", unless the
  // whole value is zero.
  const struct {
    int from, to;
    const char* number;
    const char* expected;
  } cases[] = {
      {2, 10, "101", "5"},
      {10, 2, "0.5", "0.1"},
      {10, 2, "-7", "-111"},
      {10, 2, "0", "0"},
      {2, 10, "1.1", "1.5"},
      {2, 10, ".1", ".5"},  // no integer digits
      {8, 2, "17", "1111"},
      {3, 10, "2.12", "2.555555555555556"},  // "2" and ".555555555555556"
      {10, 8, "0.1", "0.063146314631463"},
      {10, 10, "12.25", "12.25"},
      {10, 3, "5.", "12"},
      {2, 8, "-110.1", "-6.4"},
      // Zero written without integer digits or with a sign is 0.
      {10, 2, ".0", "0"},
      {2, 10, ".0", "0"},
      {10, 2, "-.0", "0"},
      {2, 10, "-.000", "0"},
      {10, 8, "-0", "0"},
      {10, 2, "-.5", "-.1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertRadix(c.from, c.to, c.number), c.expected) << c.number << " " << c.from << "->" << c.to;

  const PageCase pages[] = {
      {"no source radix", RadixPage("", "2", "1"), "呵呵！原位制数不能为空！", ""},
      {"no target radix", RadixPage("10", "", "1"), "呵呵！进位制数不能为空！", ""},
      {"no number", RadixPage("10", "2", ""), "呵呵！原数不能为空！", ""},
      {"source radix 11", RadixPage("11", "2", "1"), "呵呵！原位制数必须在2~10之间！", ""},
      {"target radix 1", RadixPage("10", "1", "1"), "呵呵！进位制数必须在2~10之间！", ""},
      {"digit 2 in radix 2", RadixPage("2", "10", "102"), "呵呵！你输入的原数含有比原进制还大的数字！", ""},
      {"101 binary", RadixPage("2", "10", " 101 "), "", "5"},
  };
  for (const PageCase& c : pages) ExpectPage(c);
  // One character over the limit and every digit valid in radix 10, so length is the only possible
  // reason for the refusal.
  ExpectPage({"too long", RadixPage("10", "2", std::string(kMaxRadixNumberLength + 1, '1')),
              "呵呵！原数太长，无法计算！", ""});
  // EXPECT_THROW would not look at the text. The page's digit check names just the offending
  // character, "a", not the whole field.
  try {
    RadixPage("10", "2", "1a");
    ADD_FAILURE() << "a letter passed";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.what(), InvalidIntegerMessage("a"));
  }
}

TEST(FunctionPages, RadixConversionOfLongNumbersIsExact) {
  for (const radix_reference::RadixCase& c : radix_reference::kRadixCases)
    EXPECT_EQ(ConvertRadix(c.from, c.to, c.number), c.expected) << c.number << " " << c.from << "->" << c.to;
  // As many digits as the field holds, there and back.
  std::string digits(kMaxRadixNumberLength, '0');
  unsigned state = 12345;
  // A fixed seed makes the digits the same on every run. The unsigned product wraps by definition,
  // and dividing by 65536 takes the upper bits, since the low bits of such a generator repeat
  // quickly.
  for (char& d : digits) d = static_cast<char>('0' + (state = state * 1103515245u + 12345u) / 65536u % 10);
  // A leading zero carries no value, so the trip there and back could not restore it and the
  // comparison would fail.
  digits[0] = '7';
  const std::string binary = ConvertRadix(10, 2, digits);
  // A decimal digit needs about 3.32 bits, so more than 108000 binary digits stand for over 32500
  // decimal ones; a truncated result would fall short.
  EXPECT_GT(binary.size(), 108000u);
  EXPECT_EQ(ConvertRadix(2, 10, binary), digits);
  EXPECT_EQ(ConvertRadix(3, 10, ConvertRadix(10, 3, digits)), digits);
}

TEST(FunctionPages, MalformedRadixNumbersRaiseTheConversionError) {
  for (const char* number : {"--5", "-", ".", "-.", "1.2.3", "1-2", "5-", "1 2", "+5", "  "}) {
    try {
      ConvertRadix(10, 2, number);
      ADD_FAILURE() << "accepted [" << number << "]";
    } catch (const ConversionError& e) {
      // ConvertRadix reports the whole text as given, blanks included, where the page's own digit
      // check reports one character.
      EXPECT_EQ(e.what(), InvalidFloatMessage(number)) << number;
    }
  }
  // Through the page as well: "-" passes its digit check.
  EXPECT_THROW(RadixPage("10", "2", "--5"), ConversionError);
  // A fraction far below 1e-3 in radix 10 keeps its plain digits.
  EXPECT_EQ(ConvertRadix(2, 10, "1.0000000000001"), "1.0001220703125");
  // Binary .0001 is 1/16 = .0625; the sign stays and no integer 0 is added.
  EXPECT_EQ(ConvertRadix(2, 10, "-.0001"), "-.0625");
}

TEST(FunctionPages, Factorisation) {
  // The list opens with 1, which carries the sign, followed by the primes in rising order with
  // repeats. The refused 9223372036854775806 would still fit a signed 64-bit integer, so the
  // page's limit lies below that type's maximum.
  const PageCase cases[] = {
      {"12", FactorisationPage("12"), "", "1×2×2×3"},
      {"-12", FactorisationPage(" -12 "), "", "-1×2×2×3"},
      {"1", FactorisationPage("1"), "", "1"},
      {"-1", FactorisationPage("-1"), "", "-1"},
      {"2", FactorisationPage("2"), "", "1×2"},
      {"97", FactorisationPage("97"), "", "1×97"},
      {"49", FactorisationPage("49"), "", "1×7×7"},
      {"600851475143", FactorisationPage("600851475143"), "", "1×71×839×1471×6857"},
      {"2^62", FactorisationPage("4611686018427387904"), "",
       "1" +
           [] {
             std::string s;
             for (int k = 0; k < 62; ++k) s += "×2";
             return s;
           }()},
      {"0", FactorisationPage("0"), "0 不能分解质因数！", ""},
      {"empty", FactorisationPage("  "), "你还没输入数据！", ""},
      {"20 characters", FactorisationPage("12345678901234567890"), "你输入的整数太大，请重新输入！", ""},
      {"above the limit", FactorisationPage("9223372036854775806"), "你输入的整数太大，请重新输入！", ""},
      {"letters", FactorisationPage("12a"), "你输入的数据含有其它字符！", ""},
      {"fraction", FactorisationPage("1.5"), "你输入的数据不是整数！", ""},
  };
  for (const PageCase& c : cases) ExpectPage(c);
  // Trial division by 2 and odd numbers gives every divisor's result.
  for (std::uint64_t n = 1; n <= 2000; ++n) {
    std::uint64_t product = 1;
    const std::string text = PrimeFactorText(n, false);
    // Starts just past the leading "1". For 12 the text "1×2×2×3" multiplies back to 12; for 1
    // there is nothing after it, the loop is skipped and the product stays 1.
    std::size_t pos = 1;
    while (pos < text.size()) {
      // The sign takes more than one byte in UTF-8, so the step uses its encoded size.
      pos += std::string("×").size();
      const std::size_t end = text.find("×", pos);
      product *= std::stoull(text.substr(pos, end - pos));
      // After the last factor find returns npos; moving to the end of the text ends the loop.
      pos = end == std::string::npos ? text.size() : end;
    }
    EXPECT_EQ(product, n) << text;
  }
  EXPECT_EQ(DigitCountLabel(" 12345 "), "5位");
  // The Chinese character counts as two places although UTF-8 stores it in three bytes: 2 + 1 = 3.
  EXPECT_EQ(DigitCountLabel("数1"), "3位");
}

TEST(FunctionPages, CalculatorAndEvaluationHelpers) {
  TParser parser;
  ExpectPage({"empty", CalculatorPage(parser, ""), "你尚未输入算式！", ""});
  // The trailing line break, as a text box may leave it, must not reach the parser as part of the
  // formula.
  ExpectPage({"1/3", CalculatorPage(parser, "1/3\r\n"), "", "0.333333333333333"});
  ExpectPage({"2^10", CalculatorPage(parser, "2^10"), "", "1024"});
  EXPECT_THROW(CalculatorPage(parser, "1/0"), MathError);
  EXPECT_THROW(CalculatorPage(parser, "(1"), EMissMatchingBracket);

  EXPECT_EQ(EvalAt(parser, "X*X", 3), 9);
  // The variable is passed as "u" and written "U" in the formula; names match whatever their case.
  EXPECT_EQ(EvalIntegrand(parser, "U+1", "u", 2), 3);
  EXPECT_EQ(EvalIntegrand(parser, "x*2", "x", 4), 8);
  // Evaluation leaves its argument in the parser: X was 3 after EvalAt and is now 4. Code that
  // shares a parser must set X again before relying on it.
  EXPECT_EQ(parser.X, 4);
}

}  // namespace
}  // namespace numora
