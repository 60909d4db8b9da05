// The two passes over the points that a polynomial fit factorised in doubles
// makes: the residuals of a Chebyshev series (to refine it), and the fitted
// values of a polynomial with their sums of squares.
//
// Each x is read scaled, t = (x - centre) / half_width, in 80-bit reals, and
// each y times `unit` (a power of two that brings y into [-1, 1], so no
// square leaves the doubles); both are then held as double-doubles, and the
// passes run in double-doubles in the vector unit, more accurately than
// 80-bit reals would. They are built twice: for the baseline instruction set
// and for AVX2 with fused multiply-add, with the same results to the bit
// (except where a product falls below about 2^-969: there the baseline's
// split products and the fused multiply-add may round its error apart by one
// unit of the subnormals, which shows only in sums that small); Residuals and
// Fitted take the wider where the processor has it. (The
// wider build instantiates nothing shared with the rest of the program, so
// the linker never hands its instructions to code meant for any processor:
// hence the plain pointers here.)
#pragma once

#include <cstdint>

namespace numora::polynomial_passes {

// A value within this fraction of the terms that made it is rounding noise
// (and one within it of 1 is 1).
inline constexpr long double kSnapTolerance = 1e-15L;

struct Points {
  const long double* x = nullptr;  // x[0..n), y[0..n)
  const long double* y = nullptr;
  std::int32_t n = 0;
  long double centre = 0, half_width = 1, unit = 1;
};

// The sums of the fitted values' pass.
struct FitSums {
  long double sse = 0, ssr = 0, sst = 0, syf = 0;
};

// The residuals r_i = y_i - sum of c[k] T_k(t_i), k = 0..d (T_k the Chebyshev
// polynomials): g[k] receives the sum of r_i T_k(t_i), k = 0..d; returns the
// sum of r_i^2.
long double Residuals(const Points& p, const long double* c, std::int32_t d, long double* g);

// The fitted values f_i = sum of a[k] t_i^k, k = 0..d, each
// snapped to 0 and 1 against its terms (into out[0..n) when out is not
// null), and the sums of e_i^2, h_i^2, g_i^2 and g_i h_i, where e_i = y_i - f_i,
// g_i = y_i - mean and h_i = f_i - mean, each snapped against its two terms;
// in y's own unit.
FitSums Fitted(const Points& p, const long double* a, std::int32_t d, long double mean, long double* out);

// Whether Residuals and Fitted run the AVX2 build.
bool WideUnitAvailable();

// The two builds themselves.
namespace baseline {
long double Residuals(const Points& p, const long double* c, std::int32_t d, long double* g);
FitSums Fitted(const Points& p, const long double* a, std::int32_t d, long double mean, long double* out);
}  // namespace baseline
namespace wide {
long double Residuals(const Points& p, const long double* c, std::int32_t d, long double* g);
FitSums Fitted(const Points& p, const long double* a, std::int32_t d, long double mean, long double* out);
}  // namespace wide

}  // namespace numora::polynomial_passes
