#include "analysis/numeric/prime_factors.h"

#include <cmath>

namespace numora {

namespace {

std::uint64_t Limit(std::uint64_t n) {
  return static_cast<std::uint64_t>(std::trunc(std::sqrt(static_cast<long double>(n)))) + 2;
}

}  // namespace

std::string PrimeFactorText(std::uint64_t n, bool negative) {
  std::string text = negative ? "-1" : "1";
  if (n == 0) return "0";  // every number divides 0: trial division would never end
  std::uint64_t limit = Limit(n);
  // Trial division by 2, then by odd numbers only: an even divisor above 2
  // never divides once the 2s are out, so the factors come out the same.
  std::uint64_t i = 1;
  for (;;) {
    if (i >= limit) break;
    i = i < 3 ? i + 1 : i + 2;
    while (n % i == 0) {
      text += "×" + std::to_string(i);
      n /= i;
      limit = Limit(n);
    }
    if (n < i) break;
  }
  if (n > 1) text += "×" + std::to_string(n);
  return text;
}

}  // namespace numora
