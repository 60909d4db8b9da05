/*
 * Formats a finite real to at most n significant digits, in fixed or scientific form, with a
 * decimal point kept and trailing zeros dropped. The C library does the rounding, and the exponent
 * read back from its text decides the form. A count of 32 or more gives an empty text.
 */
#include "extensions/common/format_real.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace numora::ext {

namespace {

void DropTrailingZeros(std::string& digits) {
  const std::size_t point = digits.find('.');
  if (point == std::string::npos) return;
  // Stops right after the point, so "2.00" becomes "2." and not "2".
  std::size_t end = digits.size();
  while (end > point + 1 && digits[end - 1] == '0') --end;
  digits.resize(end);
}

std::u16string Widen(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  // Each byte becomes one character, sign-extended as the classic conversion did.
  for (char c : text) out.push_back(static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c))));
  return out;
}

}  // namespace

std::u16string FormatReal(int n, double x) {
  if (n >= 32) return {};
  if (n < 1) n = 1;
  if (std::isnan(x)) return u"nan";
  if (std::isinf(x)) return x < 0 ? u"-inf" : u"inf";

  // The rounded mantissa and its exponent.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*e", n - 1, x);
  std::string scientific = buffer;
  const std::size_t e_at = scientific.find('e');
  // Read after rounding: 9.996 with n = 3 prints as 1.00e+01, so the exponent is 1 and the result
  // "10.".
  const int exponent = std::atoi(scientific.c_str() + e_at + 1);

  std::string text;
  // With n = 3, 0.5 stays fixed as "0.5", while 0.05 becomes "5.e-002" and 1234.5 becomes
  // "1.23e+003".
  if (exponent < -1 || exponent > n - 1) {
    std::string mantissa = scientific.substr(0, e_at);
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    DropTrailingZeros(mantissa);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text = mantissa + tail;
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*f", n - 1 - exponent, x);
    text = buffer;
    if (text.find('.') == std::string::npos) text += '.';
    DropTrailingZeros(text);
  }
  return Widen(text);
}

void FormatRealW(int n, double x, char16_t* out) {
  if (!out) return;
  const std::u16string text = FormatReal(n, x);
  const std::size_t length = std::min<std::size_t>(text.size(), kFormatRealWSize - 1);
  text.copy(out, length);
  out[length] = 0;
}

}  // namespace numora::ext
