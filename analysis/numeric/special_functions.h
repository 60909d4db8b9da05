// Special functions of the function window, in 80-bit reals. Beyond their
// ranges they return marker values that are shown as numbers.
#pragma once

#include <cstdint>

namespace numora {

// Markers for results out of range.
inline constexpr long double kGammaTooLarge = 1e380L;          // Gamma and Factorial beyond 1754
inline constexpr long double kGammaProductTooLarge = 1e308L;   // GammaProduct beyond 1755 and at 0
inline constexpr long double kErrorFunctionTooLarge = 1e300L;  // ErrorFunction beyond 100
inline constexpr long double kDigammaAtZero = 1e38L;

// Γ(x): GammaPositive for x > 0, GammaProduct otherwise.
long double Gamma(long double x);
// Γ(x), x > 0: reduction to [2, 3) and a polynomial of degree 7.
long double GammaPositive(long double x);
// Γ(x) by Euler's product with a million factors.
long double GammaProduct(long double x);
long double ErrorFunction(long double x);
// The standard normal distribution function.
long double NormalIntegral(long double x);
long double Digamma(long double x);
long double Factorial(std::int32_t n);

}  // namespace numora
