#include "core/numeric/format_result.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/blanks.h"
#include "platform/number_text.h"

namespace numora {

namespace {

// Decimals to keep for a text with `decimals` digits after its point, and the
// rounding position that follows.
std::int32_t RoundingPosition(std::size_t decimals, std::int32_t places) {
  const std::int64_t limit = std::llabs(static_cast<long long>(places));
  std::int64_t n = static_cast<std::int64_t>(decimals);
  if (n > limit) n = limit;
  return places < 0 ? static_cast<std::int32_t>(-n) : 0;
}

}  // namespace

double RoundTo(double v, std::int32_t r) {
  const double factor = static_cast<double>(std::pow(10.0L, static_cast<long double>(r)));
  const long double q = static_cast<long double>(v) / static_cast<long double>(factor);
  const long double whole = std::nearbyint(q);  // default mode: half to even
  return static_cast<double>(whole * static_cast<long double>(factor));
}

std::string FormatResult(std::int32_t places, long double value) {
  const std::string general = GeneralText(value);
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
  const double m = static_cast<double>(StrToFloat(mantissa));
  std::string out(Trimmed(GeneralText(RoundTo(m, r))));
  out += exponent;
  return out;
}

}  // namespace numora
