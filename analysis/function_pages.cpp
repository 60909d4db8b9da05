#include "analysis/function_pages.h"

#include <cmath>

#include "analysis/numeric/boole_integral.h"
#include "analysis/numeric/prime_factors.h"
#include "analysis/numeric/radix_conversion.h"
#include "analysis/numeric/special_functions.h"
#include "platform/errors.h"
#include "platform/field_text.h"
#include "platform/number_text.h"

namespace numora {

namespace {

const char* const kNoData = "你尚未输入数据！";
const char* const kTooLarge = "你输入的数据太大，无法计算！";
const char* const kIntegerTooLarge = "你输入的整数太大，请重新输入！";

// Length as the window counts it: a character outside ASCII takes two
// places, as in the two-byte Chinese code page.
std::size_t TextLength(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    if (c < 0x80)
      n += 1;
    else if ((c & 0xC0) != 0x80)
      n += 2;  // the lead byte of a multi-byte character
  }
  return n;
}

PageOutcome Message(std::string text) { return PageOutcome{std::move(text), std::nullopt}; }
// A result that overflowed (or is no number) is the arithmetic fault the
// computation met, not a value to show.
PageOutcome Result(long double value) {
  if (std::isnan(value)) throw MathError(MathError::Kind::InvalidOp);
  if (std::isinf(value)) throw MathError(MathError::Kind::Overflow);
  return PageOutcome{"", GeneralText(value)};
}

// Γ and ψ have poles at 0 and the negative whole numbers: no value to show
// there, only the division by zero the pole is.
bool IsPole(long double x) { return x <= 0 && x == std::trunc(x); }
void RefusePole(long double x) {
  if (IsPole(x)) throw MathError(MathError::Kind::ZeroDivide);
}

}  // namespace

long double EvalAt(TParser& parser, const std::string& formula, long double x) {
  parser.SetExpression(formula);
  parser.X = static_cast<double>(x);
  return parser.Value();
}

long double EvalIntegrand(TParser& parser, const std::string& formula, const std::string& name,
                          long double x) {
  parser.SetVariable(name, static_cast<double>(x));
  parser.SetExpression(formula);
  return parser.Value();
}

PageOutcome GammaPage(const std::string& text) {
  if (text.empty()) return Message(kNoData);
  const long double x = StrToFloat(text);
  if (std::fabs(x) > 1750) return Message(kTooLarge);
  RefusePole(x);
  return Result(Gamma(x));
}

PageOutcome ErrorFunctionPage(const std::string& text) {
  if (text.empty()) return Message("你尚输入择数据！");
  const long double x = StrToFloat(text);
  // Beyond 100 the routine answers with its marker; erf(x) there is ±1 to
  // every digit shown.
  if (std::fabs(x) > 100) return Result(x > 0 ? 1 : -1);
  return Result(ErrorFunction(x));
}

PageOutcome BetaPage(const std::string& p_text, const std::string& q_text) {
  if (p_text.empty() || q_text.empty()) return Message("你还没输入数据！");
  const long double p = StrToFloat(p_text), q = StrToFloat(q_text);
  // Beyond 1755 GammaProduct gives its overflow marker, not a value to divide by.
  if (std::fabs(p) > 1755 || std::fabs(q) > 1755 || std::fabs(p + q) > 1755) return Message(kTooLarge);
  RefusePole(p);
  RefusePole(q);
  // Γ(p + q) at its pole, with Γ(p) and Γ(q) finite: B(p, q) tends to 0.
  if (IsPole(p + q)) return Result(0);
  const long double whole = GammaProduct(p + q);
  if (whole == 0) return Result(0);
  return Result(GammaProduct(p) * GammaProduct(q) / whole);
}

PageOutcome DigammaPage(const std::string& text) {
  if (text.empty()) return Message(kNoData);
  const long double x = StrToFloat(text);
  RefusePole(x);
  return Result(Digamma(x));
}

PageOutcome NormalIntegralPage(const std::string& text) {
  if (text.empty()) return Message(kNoData);
  return Result(NormalIntegral(StrToFloat(text)));
}

PageOutcome FactorialPage(const std::string& text) {
  const long double x = text.empty() ? 0 : StrToFloat(text);
  if (std::fabs(x) > 1754) return Message("你选择的数据太大，无法计算，请重新选择！       ");
  // x! = Γ(x + 1): a negative whole x is a pole.
  RefusePole(x + 1);
  if (x == std::trunc(x)) return Result(Factorial(static_cast<std::int32_t>(x)));
  return Result(Gamma(x + 1));
}

PageOutcome IntegralPage(TParser& parser, const std::string& formula_text, const std::string& lower,
                         const std::string& upper) {
  const std::string formula = Trim(formula_text);
  if (formula.empty()) return Message("你还没有定义表达式");
  if (lower.empty()) return Message("你还没有定义下限");
  if (upper.empty()) return Message("你还没有定义上限");
  const long double a = StrToFloat(lower), b = StrToFloat(upper);
  const BooleIntegralResult r = BooleIntegral(parser, formula, a, b);
  // A rule that never settled gives no value the user could trust.
  if (!r.converged) return Message(std::string(kIntegralNotSettledMessage));
  PageOutcome out = Result(r.value);
  if (r.span_capped) out.message = "呵呵！积分上下限之差已超过1000000，计算结果可能不准确        ";
  return out;
}

PageOutcome RadixPage(const std::string& from_text, const std::string& to_text, const std::string& number) {
  if (from_text.empty()) return Message("呵呵！原位制数不能为空！");
  if (to_text.empty()) return Message("呵呵！进位制数不能为空！");
  if (number.empty()) return Message("呵呵！原数不能为空！");
  const std::int32_t from = StrToInt(from_text), to = StrToInt(to_text);
  if (from < 2 || from > 10) return Message("呵呵！原位制数必须在2~10之间！");
  if (to < 2 || to > 10) return Message("呵呵！进位制数必须在2~10之间！");
  const std::string digits = Trim(number);
  if (digits.size() > kMaxRadixNumberLength) return Message("呵呵！原数太长，无法计算！");
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (digits[k] == '.' || digits[k] == '-') continue;
    // One character (all of its bytes) read as an integer.
    std::size_t len = 1;
    while (k + len < digits.size() && (static_cast<unsigned char>(digits[k + len]) & 0xC0) == 0x80) ++len;
    if (StrToInt(digits.substr(k, len)) >= from) return Message("呵呵！你输入的原数含有比原进制还大的数字！");
    k += len - 1;
  }
  return PageOutcome{"", ConvertRadix(from, to, number)};
}

PageOutcome CalculatorPage(TParser& parser, const std::string& formula) {
  if (formula.empty()) return Message("你尚未输入算式！");
  parser.SetExpression(formula);
  return PageOutcome{"", GeneralText(static_cast<double>(parser.Value()))};
}

PageOutcome FactorisationPage(const std::string& number) {
  const std::string text = Trim(number);
  if (text.empty()) return Message("你还没输入数据！");
  if (TextLength(text) > 19) return Message(kIntegerTooLarge);
  long double value;
  try {
    value = StrToFloat(text);
  } catch (const ConversionError&) {
    return Message("你输入的数据含有其它字符！");
  }
  if (value > 9223372036854775805.0L) return Message(kIntegerTooLarge);
  if (value != std::trunc(value)) return Message("你输入的数据不是整数！");
  // Every number divides 0: it has no factorisation to show.
  if (value == 0) return Message("0 不能分解质因数！");
  return PageOutcome{"", PrimeFactorText(static_cast<std::uint64_t>(std::fabs(value)), value < 0)};
}

std::string DigitCountLabel(const std::string& number) {
  return std::to_string(TextLength(Trim(number))) + "位";
}

}  // namespace numora
