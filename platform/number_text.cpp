#include "platform/number_text.h"

#include <locale.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

// The significant digits of a finite |value| > 0 rounded to 15, trailing
// zeros dropped, and the exponent e with |value| = 0.d1d2... x 10^e.
struct SignificantDigits {
  char digits[16];
  int count = 0;
  int e = 0;
};

// Exact and slow: the C library's correctly rounded conversion.
void PrintedDigits(long double a, SignificantDigits& out) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14Le", a);  // d.dddddddddddddde[+-]xx
  out.count = 0;
  out.digits[out.count++] = buf[0];
  const char* p = buf + 2;
  while (IsDigit(*p)) out.digits[out.count++] = *p++;
  out.e = std::atoi(p + 1) + 1;  // skip 'e'
}

constexpr int kPowerRange = 300;

// 10^k for |k| <= kPowerRange, each correctly rounded to 80 bits.
const long double* PowersOfTen() {
  static const std::array<long double, 2 * kPowerRange + 1> table = [] {
    std::array<long double, 2 * kPowerRange + 1> t{};
    for (int k = -kPowerRange; k <= kPowerRange; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, "1e%d", k);
      t[static_cast<std::size_t>(k + kPowerRange)] = std::strtold(text, nullptr);
    }
    return t;
  }();
  return table.data() + kPowerRange;
}

// Fast: |value| scaled into [1e14, 1e15) by one product with an 80-bit power
// of ten, whose relative error stays below 2^-63 (a ten-thousandth of the
// last digit); when the part after the 15th digit lies that close to a half,
// the rounding is left to the exact conversion (false).
bool ScaledDigits(long double a, SignificantDigits& out) {
  if (!(a >= 1e-270L && a <= 1e270L)) return false;
  // a = mantissa x 2^(e2 - 64), the mantissa's top bit set: 2^(e2-1) <= a < 2^e2.
  std::uint16_t sign_exponent;
  std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&a) + 8, sizeof sign_exponent);
  const int e2 = (sign_exponent & 0x7FFF) - 16382;
  // floor(log10 a) is d or d + 1 (78913 / 2^18 is log10(2) closely enough
  // for these exponents).
  int d = ((e2 - 1) * 78913) >> 18;
  const long double* p10 = PowersOfTen();
  long double scaled = a * p10[14 - d];
  if (scaled >= 1e15L) scaled = a * p10[14 - ++d];
  // The nearest whole number, ties to even: 2^63 has a unit last place.
  const long double shifted = scaled + 0x1p63L;
  const long double rest = scaled - (shifted - 0x1p63L);
  if (std::fabs(std::fabs(rest) - 0.5L) < 1e-3L) return false;
  std::uint64_t n;
  std::memcpy(&n, &shifted, sizeof n);
  n -= 1ULL << 63;
  if (n == 1'000'000'000'000'000ULL) {  // rounded up to the next power of ten
    n /= 10;
    ++d;
  }
  if (n < 100'000'000'000'000ULL || n >= 1'000'000'000'000'000ULL) return false;
  while (n % 10 == 0) n /= 10;
  char reversed[16];
  int k = 0;
  for (; n != 0; n /= 10) reversed[k++] = static_cast<char>('0' + n % 10);
  for (int i = 0; i < k; ++i) out.digits[i] = reversed[k - 1 - i];
  out.count = k;
  out.e = d + 1;
  return true;
}

}  // namespace

std::string GeneralText(long double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  SignificantDigits sd;
  const long double a = std::fabs(value);
  if (!ScaledDigits(a, sd)) {
    PrintedDigits(a, sd);
    while (sd.count > 1 && sd.digits[sd.count - 1] == '0') --sd.count;
  }
  const std::string_view digits(sd.digits, static_cast<std::size_t>(sd.count));
  const int k = sd.count;
  const int e = sd.e;  // value = 0.d1...dk * 10^e

  char buf[48];
  int n = 0;
  auto put = [&](char c) { buf[n++] = c; };
  auto append = [&](std::string_view t) {
    for (char c : t) buf[n++] = c;
  };
  if (value < 0) put('-');
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      append("0.");
      for (int z = 0; z < -e; ++z) put('0');
      append(digits);
    } else if (k <= e) {
      append(digits);
      for (int z = 0; z < e - k; ++z) put('0');
    } else {
      append(digits.substr(0, static_cast<std::size_t>(e)));
      put('.');
      append(digits.substr(static_cast<std::size_t>(e)));
    }
    return std::string(buf, static_cast<std::size_t>(n));
  }
  put(digits[0]);
  if (k > 1) {
    put('.');
    append(digits.substr(1));
  }
  put('E');
  int x = e - 1;
  if (x < 0) {
    put('-');
    x = -x;
  }
  char exponent[8];
  int m = 0;
  do {
    exponent[m++] = static_cast<char>('0' + x % 10);
    x /= 10;
  } while (x != 0);
  while (m > 0) put(exponent[--m]);
  return std::string(buf, static_cast<std::size_t>(n));
}

namespace {

// A nonzero digit before the exponent.
bool HasNonzeroMantissa(std::string_view s) {
  for (const char c : s) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

}  // namespace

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
  // A number that is not 0 but below the smallest subnormal would read as 0:
  // refused, as a narrower precision refuses what it would make 0.
  if (v == 0 && HasNonzeroMantissa(s)) throw ConversionError(InvalidFloatMessage(text));
  return v;
}

bool IsTooSmallNumber(std::string_view text) {
  const std::string_view s = Trimmed(text);
  if (!HasNonzeroMantissa(s)) return false;
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string body(s);
  const long double raw = strtold_l(body.c_str(), nullptr, c_locale);
  return !std::isinf(raw) && static_cast<double>(raw) == 0;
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
