#include "analysis/numeric/special_functions.h"

#include <cmath>
#include <iterator>

#include "analysis/numeric/digamma_negative_zeros.h"

namespace numora {

namespace {
using Ld = long double;
constexpr Ld kPi = 3.141592653589793238462643383279502884L;
constexpr Ld kSqrtTwoPi = 2.506628274631000502415765284811045253L;
constexpr Ld kInvSqrtTwo = 0.707106781186547524400844362104849039L;

// Below this the gamma and digamma functions move their argument up by the
// recurrence; from here on their asymptotic series reach full 80-bit accuracy
// within ten terms.
constexpr Ld kAsymptoticFrom = 16;

bool IsWhole(Ld x) { return x == std::trunc(x); }

// sin(pi x), accurate also where pi x is large or close to a multiple of pi.
Ld SinPi(Ld x) {
  Ld r = std::fmod(x, 2.0L);  // exact, in (-2, 2)
  if (r > 1) r -= 2;
  if (r < -1) r += 2;
  if (r > 0.5L) r = 1 - r;
  if (r < -0.5L) r = -1 - r;
  return std::sin(kPi * r);
}

// pi / tan(pi x), accurate near the poles of tan(pi x) as well.
Ld PiOverTanPi(Ld x) {
  Ld r = std::fmod(x, 1.0L);  // exact, in (-1, 1)
  if (r > 0.5L) r -= 1;
  if (r < -0.5L) r += 1;
  return kPi / std::tan(kPi * r);
}

// Γ(x) for x >= kAsymptoticFrom by Stirling's series. x^(x - 1/2) is taken as
// two halves so that it does not overflow before e^-x scales it down.
Ld GammaStirling(Ld x) {
  // B(2k) / (2k (2k - 1)), k = 1 .. 10.
  static constexpr Ld kTerms[] = {1.0L / 12,          -1.0L / 360,     1.0L / 1260,
                                  -1.0L / 1680,       1.0L / 1188,     -691.0L / 360360,
                                  1.0L / 156,         -3617.0L / 122400, 43867.0L / 244188,
                                  -174611.0L / 125400};
  const Ld inverse = 1 / x, inverse_square = inverse * inverse;
  Ld series = 0;
  for (int k = 9; k >= 0; --k) series = series * inverse_square + kTerms[k];
  series *= inverse;
  const Ld half_power = std::pow(x, (x - 0.5L) / 2);
  return kSqrtTwoPi * (half_power * std::exp(series - x)) * half_power;
}

// ψ(x) for x >= kAsymptoticFrom by its asymptotic series.
Ld DigammaAsymptotic(Ld x) {
  // B(2k) / (2k), k = 1 .. 10.
  static constexpr Ld kTerms[] = {1.0L / 12,       -1.0L / 120,      1.0L / 252,    -1.0L / 240,
                                  1.0L / 132,      -691.0L / 32760,  1.0L / 12,     -3617.0L / 8160,
                                  43867.0L / 14364, -174611.0L / 6600};
  const Ld inverse_square = 1 / (x * x);
  Ld series = 0;
  for (int k = 9; k >= 0; --k) series = series * inverse_square + kTerms[k];
  series *= inverse_square;
  return std::log(x) - 0.5L / x - series;
}

// ψ(x) near its one positive zero x0 = 1.4616321449683623412626595...: a
// Taylor series in x - x0 (x0 split into two 80-bit parts), where the
// recurrence would lose the small value to cancellation. The coefficients are
// ψ^(k)(x0) / k! = (-1)^(k+1) ζ(k + 1, x0), k = 1 .. 12.
constexpr Ld kDigammaZeroHigh = 1.461632144968362341280917L;
constexpr Ld kDigammaZeroLow = -1.82570963159634842146e-20L;
constexpr Ld kDigammaZeroReach = 1.0L / 64;

Ld DigammaNearZero(Ld x) {
  static constexpr Ld kTerms[] = {
      0.9676722454476211704274L,   -0.4427631689835921060929L,  0.2584997609556510106244L,
      -0.1639427054424065275043L,  0.1078240506912623657572L,   -0.07219956125645471092612L,
      0.04880428816414310722509L,  -0.03316112647484735929226L, 0.02259764823221810465962L,
      -0.0154247659049489591388L,  0.01053879161661217538812L,  -0.00720453438635686824097L};
  const Ld d = (x - kDigammaZeroHigh) - kDigammaZeroLow;  // the first difference is exact
  Ld sum = 0;
  for (int k = 11; k >= 0; --k) sum = sum * d + kTerms[k];
  return sum * d;
}

// ψ(x) beside one of its zeros below 0, where the reflection formula would
// lose the small value to cancellation: the Taylor series about the zero z,
// whose coefficients ψ^(j)(z) / j! = (-1)^(j+1) ζ(j + 1, z) are Hurwitz zeta
// values, summed directly over the poles nearby and by Euler-Maclaurin beyond.
constexpr Ld kNegativeZeroReach = 1.0L / 64;
constexpr int kNegativeZeroTerms = 20;

// ζ(s, a) - Σ_{n<N} (a + n)^-s for a + N >= kAsymptoticFrom: the Euler-Maclaurin tail.
Ld HurwitzTail(int s, Ld a) {
  // B(2i) / (2i)!, i = 1 .. 8.
  static constexpr Ld kTerms[] = {1.0L / 12,         -1.0L / 720,          1.0L / 30240,
                                  -1.0L / 1209600,   1.0L / 47900160,      -691.0L / 1307674368000,
                                  1.0L / 74724249600, -3617.0L / 10670622842880000};
  const Ld inverse = 1 / a;
  const Ld power = std::pow(inverse, s);  // a^-s
  Ld sum = a * power / (s - 1) + power / 2;
  Ld rising = s, term_power = power * inverse;  // (s)_(2i-1) and a^(-s-2i+1)
  for (int i = 0; i < 8; ++i) {
    sum += kTerms[i] * rising * term_power;
    rising *= (s + 2 * i + 1) * static_cast<Ld>(s + 2 * i + 2);
    term_power *= inverse * inverse;
  }
  return sum;
}

Ld DigammaNearNegativeZero(Ld x, const digamma_zeros::Zero& zero) {
  // Σ_{n<N} (z + n)^-(j+1) for every j at once, then the tails.
  Ld coefficients[kNegativeZeroTerms] = {};
  const int n_end = static_cast<int>(-std::floor(zero.high)) + static_cast<int>(kAsymptoticFrom);
  for (int n = 0; n < n_end; ++n) {
    const Ld inverse = 1 / ((zero.high + n) + zero.low);
    Ld power = inverse * inverse;
    for (int j = 0; j < kNegativeZeroTerms; ++j) {
      coefficients[j] += power;
      power *= inverse;
    }
  }
  const Ld a = zero.high + n_end;
  Ld sum = 0;
  const Ld d = (x - zero.high) - zero.low;  // the first difference is exact
  for (int j = kNegativeZeroTerms - 1; j >= 0; --j) {
    const Ld zeta = coefficients[j] + HurwitzTail(j + 2, a);
    sum = sum * d + (j % 2 == 0 ? zeta : -zeta);  // (-1)^(j+2) ζ(j + 2, z)
  }
  return sum * d;
}

// The tabulated zero below 0 within reach of x, or null.
const digamma_zeros::Zero* NegativeZeroNear(Ld x) {
  const Ld k = -std::floor(x) - 1;  // x lies between -k - 1 and -k
  if (k < 0 || k >= static_cast<Ld>(std::size(digamma_zeros::kNegative))) return nullptr;
  const digamma_zeros::Zero& zero = digamma_zeros::kNegative[static_cast<int>(k)];
  return std::fabs(x - zero.high) < kNegativeZeroReach ? &zero : nullptr;
}

}  // namespace

long double Gamma(long double x) {
  // Γ(x) still fits the 80-bit range up to about 1755.5: beyond 1754 the
  // marker stands only for a value that overflows.
  if (x > 1754 && x <= 1756) {
    const Ld value = GammaPositive(x);
    return std::isinf(value) ? kGammaTooLarge : value;
  }
  if (std::fabs(x) > 1754) return kGammaTooLarge;
  return x > 0 ? GammaPositive(x) : GammaProduct(x);
}

long double GammaPositive(long double x) {
  // A whole argument is a factorial, exact as long as it fits the mantissa.
  if (IsWhole(x) && x <= 1755) return Factorial(static_cast<std::int32_t>(x) - 1);
  // Γ(x) = Γ(x + n) / (x (x + 1) ... (x + n - 1)).
  Ld divisor = 1;
  while (x < kAsymptoticFrom) {
    divisor *= x;
    x += 1;
  }
  return GammaStirling(x) / divisor;
}

long double GammaProduct(long double x) {
  if (std::fabs(x) > 1755) return kGammaProductTooLarge;
  if (x < 0 && IsWhole(x)) x = x + 1e-10L;
  if (x == 0) return kGammaProductTooLarge;
  if (x > 0) return GammaPositive(x);
  // Reflection: Γ(x) Γ(1 - x) = π / sin(π x).
  return kPi / (SinPi(x) * GammaPositive(1 - x));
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
  // Φ(x) = erfc(-x / √2) / 2: the lower tail keeps its relative accuracy
  // where 1 + erf would cancel to nothing.
  return 0.5L * std::erfc(-x * kInvSqrtTwo);
}

long double Digamma(long double x) {
  if (x == 0) return kDigammaAtZero;
  if (x < 0 && IsWhole(x)) x = x + 1e-10L;
  // Reflection: ψ(x) = ψ(1 - x) - π / tan(π x).
  if (x < 0) {
    if (const digamma_zeros::Zero* zero = NegativeZeroNear(x)) return DigammaNearNegativeZero(x, *zero);
    return Digamma(1 - x) - PiOverTanPi(x);
  }
  if (std::fabs(x - kDigammaZeroHigh) < kDigammaZeroReach) return DigammaNearZero(x);
  // ψ(x) = ψ(x + n) - (1/x + 1/(x + 1) + ... + 1/(x + n - 1)).
  Ld shift = 0;
  while (x < kAsymptoticFrom) {
    shift += 1 / x;
    x += 1;
  }
  return DigammaAsymptotic(x) - shift;
}

long double Factorial(std::int32_t n) {
  if (n > 1754) return kGammaTooLarge;
  if (n < 0) return 0;
  Ld product = 1;
  for (std::int32_t k = 2; k <= n; ++k) product *= k;
  return product;
}

}  // namespace numora
