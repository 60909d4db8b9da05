#include "analysis/numeric/radix_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/field_text.h"
#include "platform/number_text.h"

namespace numora {

namespace {

using Ld = long double;

// Fraction digits taken from the text (the point and 13 digits).
constexpr std::size_t kFractionDigitsRead = 13;
constexpr int kFractionDigitsWritten = 15;

// A whole number of any size: 32-bit limbs, least significant first, no
// leading zero limbs (zero is no limbs).
using BigNumber = std::vector<std::uint32_t>;

// The largest power of radix that fits 32 bits, and its exponent.
struct RadixChunk {
  std::uint32_t power = 1;
  int digits = 0;
};
RadixChunk ChunkOf(int radix) {
  RadixChunk chunk;
  while (static_cast<std::uint64_t>(chunk.power) * static_cast<std::uint64_t>(radix) <= 0xFFFFFFFFu) {
    chunk.power *= static_cast<std::uint32_t>(radix);
    ++chunk.digits;
  }
  return chunk;
}

void MultiplyAdd(BigNumber& n, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : n) {
    const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  if (carry) n.push_back(static_cast<std::uint32_t>(carry));
}

// n := n / divisor; returns the remainder.
std::uint32_t DivideInPlace(BigNumber& n, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t k = n.size(); k-- > 0;) {
    const std::uint64_t v = (remainder << 32) | n[k];
    n[k] = static_cast<std::uint32_t>(v / divisor);
    remainder = v % divisor;
  }
  while (!n.empty() && n.back() == 0) n.pop_back();
  return static_cast<std::uint32_t>(remainder);
}

// The integer digits (characters '0'..'9', each below from) in radix to.
std::string ConvertWhole(const std::string& digits, int from, int to) {
  const RadixChunk in = ChunkOf(from), out = ChunkOf(to);
  BigNumber n;
  std::size_t k = 0;
  // The first chunk takes the digits left over, so that the others are full.
  std::size_t take = digits.size() % static_cast<std::size_t>(in.digits);
  if (take == 0) take = static_cast<std::size_t>(in.digits);
  while (k < digits.size()) {
    std::uint32_t value = 0, scale = 1;
    for (std::size_t j = 0; j < take; ++j) {
      value = value * static_cast<std::uint32_t>(from) + static_cast<std::uint32_t>(digits[k + j] - '0');
      scale *= static_cast<std::uint32_t>(from);
    }
    MultiplyAdd(n, scale, value);
    k += take;
    take = static_cast<std::size_t>(in.digits);
  }
  std::string result;  // least significant digit first
  while (!n.empty()) {
    std::uint32_t chunk = DivideInPlace(n, out.power);
    for (int j = 0; j < out.digits && (chunk != 0 || !n.empty()); ++j) {
      result += static_cast<char>('0' + chunk % static_cast<std::uint32_t>(to));
      chunk /= static_cast<std::uint32_t>(to);
    }
  }
  if (result.empty()) return "0";
  std::reverse(result.begin(), result.end());
  return result;
}

// The value of fraction digits in radix.
Ld FractionValue(const std::vector<int>& digits, int radix) {
  Ld value = 0;
  for (std::size_t k = digits.size(); k-- > 0;) value = (value + digits[k]) / radix;
  return value;
}

// Up to 15 digits in radix to of the fraction digits in radix from, exact,
// stopping early once what is left is below 1e-6; "." before them.
std::string ConvertFraction(std::vector<int> digits, int from, int to) {
  std::string text = ".";
  for (int count = 0; count < kFractionDigitsWritten; ++count) {
    int carry = 0;
    for (std::size_t k = digits.size(); k-- > 0;) {
      const int v = digits[k] * to + carry;
      digits[k] = v % from;
      carry = v / from;
    }
    text += static_cast<char>('0' + carry);
    if (FractionValue(digits, from) < 1e-6L) break;
  }
  return text;
}

// A fraction 0 <= value < 1 with 15 significant digits in fixed notation,
// without trailing zeros and without the "0" before the point.
std::string DecimalFractionText(Ld value) {
  if (value <= 0) return {};
  const int decimals = 14 - static_cast<int>(std::floor(std::log10(value)));
  std::vector<char> buffer(static_cast<std::size_t>(decimals) + 16);
  std::snprintf(buffer.data(), buffer.size(), "%.*Lf", decimals, value);
  std::string text(buffer.data());
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') return {};
  return text.substr(text.find('.'));
}

[[noreturn]] void Malformed(const std::string& number) { throw ConversionError(InvalidFloatMessage(number)); }

}  // namespace

std::string ConvertRadix(std::int32_t from_radix, std::int32_t to_radix, const std::string& number) {
  std::string text = Trim(number);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text = Trim(text.substr(1));

  // Digits below the source radix, at most one point, at least one digit.
  const std::size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  const auto is_digit = [&](char c) { return c >= '0' && c < '0' + from_radix; };
  if (whole.empty() && fraction.empty()) Malformed(number);
  if (!std::all_of(whole.begin(), whole.end(), is_digit) || !std::all_of(fraction.begin(), fraction.end(), is_digit))
    Malformed(number);
  const bool has_integer_digits = point != 0;
  if (fraction.size() > kFractionDigitsRead) fraction.resize(kFractionDigitsRead);
  std::vector<int> fraction_digits;
  for (char c : fraction) fraction_digits.push_back(c - '0');

  const std::string integer_text = ConvertWhole(whole, from_radix, to_radix);
  std::string fraction_text;
  if (from_radix != 10 && to_radix == 10)
    fraction_text = DecimalFractionText(FractionValue(fraction_digits, from_radix));
  else
    fraction_text = ConvertFraction(fraction_digits, from_radix, to_radix);

  // The fraction counts when it reads as a number other than zero.
  const bool fraction_counts =
      std::any_of(fraction_text.begin(), fraction_text.end(), [](char c) { return c >= '1' && c <= '9'; });
  std::string result;
  if (!has_integer_digits)
    result = fraction_counts ? fraction_text : "0";  // ".0" is zero, not an empty field
  else
    result = fraction_counts ? integer_text + fraction_text : integer_text;
  // Zero has no sign: "-.0" and "-0" are 0.
  return negative && result != "0" ? "-" + result : result;
}

}  // namespace numora
