#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace numora {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string InvalidFloatMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

std::string InvalidIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

std::string GeneralText(long double value) {
  if (std::isnan(value)) return "NAN";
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
  const std::string_view s = Trim(text);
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

  // from_chars takes no leading '+'; it is locale-independent.
  std::string_view body = s;
  bool negative = false;
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  long double v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow is an error; underflow reads as zero.
    bool overflow = false;
    for (char c : body) {
      if (c == 'e' || c == 'E') break;
      if (c >= '1' && c <= '9') overflow = true;
    }
    const auto epos = body.find_first_of("eE");
    if (epos != std::string_view::npos && body[epos + 1] == '-') overflow = false;
    if (overflow) throw ConversionError(InvalidFloatMessage(text));
    v = 0;
  } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
    throw ConversionError(InvalidFloatMessage(text));
  }
  return negative ? -v : v;
}

std::int32_t StrToInt(std::string_view text) {
  const std::string_view s = Trim(text);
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
