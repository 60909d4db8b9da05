#include "analysis/numeric/special_functions.h"

#include <cmath>

namespace numora {

namespace {
using Ld = long double;
constexpr Ld kPi = 3.141592653589793238462643383279502884L;
constexpr Ld kEulerGamma = 0.57721566490153286L;
constexpr int kProductFactors = 1000000;

bool IsWhole(Ld x) { return x == std::trunc(x); }
}  // namespace

long double Gamma(long double x) {
  if (std::fabs(x) > 1754) return kGammaTooLarge;
  return x > 0 ? GammaPositive(x) : GammaProduct(x);
}

long double GammaPositive(long double x) {
  Ld b = 1;
  while (x != 2) {
    if (x < 2) {
      b = b / x;
      x = x + 1;
    } else {
      if (x < 3) break;
      x = x - 1;
      b = b * x;
    }
  }
  const Ld t = x - 2;
  static constexpr Ld kCoefficients[] = {0.001606L, 0.005159L, 0.004451L, 0.07211L,
                                         0.082112L, 0.41174L,  0.422787L, 0.999999L};
  Ld p = 0;
  for (Ld c : kCoefficients) p = p * t + c;
  return b * p;
}

long double GammaProduct(long double x) {
  if (std::fabs(x) > 1755) return kGammaProductTooLarge;
  if (x < 0 && IsWhole(x)) x = x + 1e-10L;
  if (x == 0) return kGammaProductTooLarge;
  const Ld m = kProductFactors;
  if (x > 0) {
    const Ld n = std::trunc(x);
    Ld product = 1, f;
    if (IsWhole(x)) {
      for (Ld k = 1; k <= n - 1; ++k) product *= x - k;
      f = 0;
    } else {
      for (Ld k = 1; k <= n; ++k) product *= x - k;
      f = x - n;
    }
    if (f == 0) return product;
    Ld g = 1;
    const Ld d = std::pow(1000001.0L, f / m);
    for (int k = 1; k <= kProductFactors; ++k) g = g * d / (f / k + 1);
    g = g / f;
    return product * g;
  }
  Ld g = 1;
  const Ld d = std::pow(1000001.0L, x / m);
  for (int k = 1; k <= kProductFactors; ++k) g = g * d / (x / k + 1);
  return g / x;
}

long double ErrorFunction(long double x) {
  if (std::fabs(x) > 100) return kErrorFunctionTooLarge;
  Ld term = x, sum = x;
  const Ld twice_square = 2 * x * x;
  for (int k = 1; k <= 1000000; ++k) {
    term = term * twice_square / (2 * k + 1);
    sum = sum + term;
  }
  return 2 * std::exp(-x * x) * sum / std::sqrt(kPi);
}

long double NormalIntegral(long double x) {
  if (x > 100) x = 100;
  if (x < -100) x = -100;
  Ld term = x, sum = x;
  const Ld square = x * x;
  for (int k = 1; k <= 10000; ++k) {
    term = term * square / (2 * k + 1);
    sum = sum + term;
  }
  return std::exp(-x * x / 2) * sum / std::sqrt(2 * kPi) + 0.5L;
}

long double Digamma(long double x) {
  if (x == 0) return kDigammaAtZero;
  if (x < 0 && IsWhole(x)) x = x + 1e-10L;
  Ld sum = 0;
  for (int k = 1; k <= 100000; ++k) sum = sum + (1.0L / k) / (x + k);
  return -kEulerGamma - 1 / x + x * sum;
}

long double Factorial(std::int32_t n) {
  if (n > 1754) return kGammaTooLarge;
  if (n < 0) return 0;
  Ld product = 1;
  for (std::int32_t k = 2; k <= n; ++k) product *= k;
  return product;
}

}  // namespace numora
