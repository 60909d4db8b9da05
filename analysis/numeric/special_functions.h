// Special functions of the function window, in 80-bit reals. Beyond their
// ranges they return marker values; the pages show a message there instead.
#pragma once

#include <cstdint>

namespace numora {

// Markers for results out of range.
inline constexpr long double kGammaTooLarge = 1e380L;          // Factorial beyond 1754, Gamma where it overflows
inline constexpr long double kGammaProductTooLarge = 1e308L;   // GammaProduct beyond 1755 and at 0
inline constexpr long double kErrorFunctionTooLarge = 1e300L;  // ErrorFunction beyond 100
inline constexpr long double kDigammaAtZero = 1e38L;

// Γ(x): GammaPositive for x > 0, GammaProduct otherwise.
long double Gamma(long double x);
// Γ(x), x > 0, to full 80-bit accuracy: a whole x as the factorial, any
// other by the recurrence up to 16 and Stirling's series.
long double GammaPositive(long double x);
// Γ(x) for any x (named after the product it once was): GammaPositive for
// x > 0, the reflection formula below 0. A negative whole number is moved off
// its pole by 1e-10; 0 gives the marker.
long double GammaProduct(long double x);
long double ErrorFunction(long double x);
// The standard normal distribution function, x clamped to [-100, 100]; the
// lower tail keeps its relative accuracy down to the smallest values.
long double NormalIntegral(long double x);
// ψ(x): the recurrence up to 16 and the asymptotic series, the reflection
// formula below 0; a negative whole number is moved off its pole by 1e-10.
long double Digamma(long double x);
long double Factorial(std::int32_t n);

}  // namespace numora
