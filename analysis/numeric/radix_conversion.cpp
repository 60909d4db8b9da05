#include "analysis/numeric/radix_conversion.h"

#include <cmath>

#include "platform/field_text.h"
#include "platform/number_text.h"

namespace numora {

namespace {

using Ld = long double;

// The decimal digits of a whole number, read as digits in radix.
Ld WholeInRadix(Ld value, int radix) {
  Ld result = 0, weight = 1;
  value = std::trunc(value);
  while (value >= 1) {
    const Ld digit = value - 10 * std::trunc(value / 10);
    result += digit * weight;
    weight *= radix;
    value = std::trunc(value / 10);
  }
  return result;
}

// The decimal fraction digits of 0 <= value < 1, read as digits in radix.
Ld FractionInRadix(Ld value, int radix) {
  // As many digits as it takes for value * 10^count to be whole within 1e-5
  // (the text holds at most 13 fraction digits; the bound only guards).
  int count = 0;
  for (Ld v = value; count < 40 && std::fabs(v - std::round(v)) > 1e-5L; ++count) v *= 10;
  Ld result = 0, v = value, scale = 1;
  for (int j = 1; j <= count; ++j) {
    v *= 10;
    scale *= radix;
    const Ld digit = j == count ? v : std::trunc(v);
    result += digit / scale;
    v -= digit;
  }
  return result;
}

std::string DigitText(Ld digit) { return std::to_string(static_cast<long long>(std::trunc(digit))); }

}  // namespace

std::string ConvertRadix(std::int32_t from_radix, std::int32_t to_radix, const std::string& number) {
  std::string text = number;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text = Trim(text.substr(1));

  const std::size_t point = text.find('.');
  const bool has_integer_digits = point != 0;
  Ld whole = 0, fraction = 0;
  if (point == std::string::npos) {
    whole = StrToFloat(text);
  } else {
    if (point > 0) whole = StrToFloat(text.substr(0, point));
    const std::string fraction_text = text.substr(point, 14);
    if (fraction_text.size() > 1) fraction = StrToFloat(fraction_text);
  }

  std::string integer_text, fraction_text;
  bool done = false;
  if (from_radix != 10) {
    whole = WholeInRadix(whole, from_radix);
    fraction = FractionInRadix(fraction, from_radix);
    if (to_radix == 10) {
      integer_text = GeneralText(whole);
      if (fraction > 0) {
        fraction_text = GeneralText(fraction);
        if (fraction_text.rfind("0", 0) == 0) fraction_text.erase(0, 1);
      }
      done = true;
    }
  }
  if (!done) {
    int count = 0;
    do {
      const Ld digit = whole - to_radix * std::trunc(whole / to_radix);
      integer_text.insert(0, DigitText(digit));
      whole = (whole - digit) / to_radix;
      ++count;
    } while (!(whole < 1e-6L || count >= 3001));
    fraction_text.assign(1, '.');  // not = ".": a false -Wrestrict in GCC 12
    for (int k = 0; k < 15; ++k) {
      const Ld u = to_radix * fraction;
      const Ld digit = std::trunc(u);
      fraction_text += DigitText(digit);
      fraction = u - digit;
      if (std::fabs(fraction) < 1e-6L) break;
    }
  }

  // The fraction counts when it reads as a number other than zero.
  bool fraction_counts = false;
  for (char c : fraction_text)
    if (c >= '1' && c <= '9') fraction_counts = true;
  std::string result;
  if (!has_integer_digits)
    result = fraction_text;
  else
    result = fraction_counts ? integer_text + fraction_text : integer_text;
  return negative ? "-" + result : result;
}

}  // namespace numora
