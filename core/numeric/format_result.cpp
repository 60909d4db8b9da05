#include "core/numeric/format_result.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/blanks.h"
#include "platform/number_text.h"

namespace numora {

namespace {

constexpr std::int32_t kTabledPowers = 15;

// 10^r as RoundTo takes it (the 80-bit power held as a 64-bit real), for the
// positions reports use; others are computed when asked.
double Factor(std::int32_t r) {
  static const std::array<double, 2 * kTabledPowers + 1> table = [] {
    std::array<double, 2 * kTabledPowers + 1> t{};
    for (std::int32_t k = -kTabledPowers; k <= kTabledPowers; ++k)
      t[static_cast<std::size_t>(k + kTabledPowers)] =
          static_cast<double>(std::pow(10.0L, static_cast<long double>(k)));
    return t;
  }();
  if (r >= -kTabledPowers && r <= kTabledPowers) return table[static_cast<std::size_t>(r + kTabledPowers)];
  return static_cast<double>(std::pow(10.0L, static_cast<long double>(r)));
}

// nearbyint in the default rounding mode (half to even), without the
// library call: below 2^63 a sum with 2^63 keeps no fraction.
long double NearestWhole(long double q) {
  if (!(std::fabs(q) < 0x1p63L)) return q;  // whole already, or not finite
  const long double shift = q < 0 ? -0x1p63L : 0x1p63L;
  const long double whole = (q + shift) - shift;
  return whole == 0 ? q * 0 : whole;  // keeps the sign of a zero
}

// Decimals to keep for a text with `decimals` digits after its point, and the
// rounding position that follows.
std::int32_t RoundingPosition(std::size_t decimals, std::int32_t places) {
  const std::int64_t limit = std::llabs(static_cast<long long>(places));
  std::int64_t n = static_cast<std::int64_t>(decimals);
  if (n > limit) n = limit;
  return places < 0 ? static_cast<std::int32_t>(-n) : 0;
}

// The value of a mantissa the general text wrote ("-d.ddd", at most 15
// digits), as the text-to-real conversion reads it: the whole number of its
// digits divided by a power of ten, both exact in 80 bits, is the correctly
// rounded 80-bit value.
long double MantissaValue(std::string_view mantissa) {
  bool negative = false;
  std::uint64_t digits = 0;
  int decimals = 0;
  bool after_point = false;
  for (char c : mantissa) {
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      after_point = true;
    } else if (c >= '0' && c <= '9' && digits < 100'000'000'000'000'000ULL) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      decimals += after_point;
    } else {
      return StrToFloat(mantissa);  // not a text of ours: the conversion decides
    }
  }
  long double scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  const long double v = static_cast<long double>(digits) / scale;
  return negative ? -v : v;
}

}  // namespace

double RoundTo(double v, std::int32_t r) {
  const double factor = Factor(r);
  const long double q = static_cast<long double>(v) / static_cast<long double>(factor);
  const long double whole = NearestWhole(q);
  return static_cast<double>(whole * static_cast<long double>(factor));
}

std::string FormatResult(std::int32_t places, long double value) {
  std::string general = GeneralText(value);
  const std::string_view s = Trimmed(general);

  std::size_t e = s.find('E');
  if (e == std::string_view::npos) e = s.find('e');

  if (e == std::string_view::npos) {
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos) return general;
    const std::int32_t r = RoundingPosition(s.size() - point - 1, places);
    return GeneralText(RoundTo(static_cast<double>(value), r));
  }

  const std::string_view mantissa = Trimmed(s.substr(0, e));
  const std::string_view exponent = Trimmed(s.substr(e));
  const std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) return general;
  const std::int32_t r = RoundingPosition(mantissa.size() - point - 1, places);
  const double m = static_cast<double>(MantissaValue(mantissa));
  std::string out(Trimmed(GeneralText(RoundTo(m, r))));
  out += exponent;
  return out;
}

}  // namespace numora
