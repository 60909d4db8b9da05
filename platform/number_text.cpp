#include "platform/number_text.h"

#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/blanks.h"

namespace numora {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

std::string Quoted(std::string_view text, std::string_view tail) {
  std::string out;
  out.reserve(text.size() + tail.size() + 2);
  out.push_back('\'');
  out.append(text);
  out.push_back('\'');
  out.append(tail);
  return out;
}

}  // namespace

std::string InvalidFloatMessage(std::string_view text) {
  return Quoted(text, " is not a valid floating point value");
}

std::string InvalidIntegerMessage(std::string_view text) {
  return Quoted(text, " is not a valid integer value");
}

std::string GeneralText(long double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  // d.dddddddddddddde[+-]xx: exactly 15 significant digits, correctly rounded.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(value));
  std::string digits;
  digits.push_back(buf[0]);
  const char* p = buf + 2;
  while (IsDigit(*p)) digits.push_back(*p++);
  const int exp10 = std::atoi(p + 1);  // skip 'e'
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  const int e = exp10 + 1;  // value = 0.d1...dk * 10^e

  std::string out;
  if (value < 0) out.push_back('-');
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-e), '0');
      out += digits;
    } else if (k <= e) {
      out += digits;
      out.append(static_cast<std::size_t>(e - k), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(e));
      out.push_back('.');
      out.append(digits, static_cast<std::size_t>(e));
    }
    return out;
  }
  out.push_back(digits[0]);
  if (k > 1) {
    out.push_back('.');
    out.append(digits, 1);
  }
  out.push_back('E');
  out += std::to_string(e - 1);
  return out;
}

long double StrToFloat(std::string_view text) {
  const std::string_view s = Trimmed(text);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) throw ConversionError(InvalidFloatMessage(text));
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) throw ConversionError(InvalidFloatMessage(text));
  }
  if (i != s.size()) throw ConversionError(InvalidFloatMessage(text));

  // strtold in the C locale: the same value whatever locale the program runs
  // in, subnormals kept; only an overflow is an error.
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string body(s);
  char* end = nullptr;
  errno = 0;
  const long double v = strtold_l(body.c_str(), &end, c_locale);
  if (end != body.c_str() + body.size()) throw ConversionError(InvalidFloatMessage(text));
  if (errno == ERANGE && std::isinf(v)) throw ConversionError(InvalidFloatMessage(text));
  return v;
}

namespace {

template <class Real>
Real Narrow(long double value, std::string_view text) {
  const Real narrowed = static_cast<Real>(value);
  if (std::isinf(narrowed) != std::isinf(value) || (narrowed == 0 && value != 0))
    throw ConversionError(InvalidFloatMessage(text));
  return narrowed;
}

}  // namespace

double NarrowToDouble(long double value, std::string_view text) { return Narrow<double>(value, text); }
float NarrowToSingle(long double value, std::string_view text) { return Narrow<float>(value, text); }

double StrToDouble(std::string_view text) { return NarrowToDouble(StrToFloat(text), text); }
float StrToSingle(std::string_view text) { return NarrowToSingle(StrToFloat(text), text); }

std::int32_t StrToInt(std::string_view text) {
  const std::string_view s = Trimmed(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) throw ConversionError(InvalidIntegerMessage(text));
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) throw ConversionError(InvalidIntegerMessage(text));
    v = v * 10 + (s[i] - '0');
    if (v > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1)
      throw ConversionError(InvalidIntegerMessage(text));
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) throw ConversionError(InvalidIntegerMessage(text));
  return static_cast<std::int32_t>(v);
}

}  // namespace numora
