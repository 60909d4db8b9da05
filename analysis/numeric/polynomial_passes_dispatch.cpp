// The choice between the two builds of the polynomial passes.
#include "analysis/numeric/polynomial_passes.h"

namespace numora::polynomial_passes {

#if !defined(NUMORA_WIDE_PASSES_BUILT)
// No wider build on this processor family: the baseline stands in for it.
namespace wide {
long double Residuals(const Points& p, const long double* c, std::int32_t d, long double* g) {
  return baseline::Residuals(p, c, d, g);
}
FitSums Fitted(const Points& p, const long double* a, std::int32_t d, long double mean, long double* out) {
  return baseline::Fitted(p, a, d, mean, out);
}
}  // namespace wide
#endif

bool WideUnitAvailable() {
#if defined(NUMORA_WIDE_PASSES_BUILT)
  static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return available;
#else
  return false;
#endif
}

long double Residuals(const Points& p, const long double* c, std::int32_t d, long double* g) {
  return WideUnitAvailable() ? wide::Residuals(p, c, d, g) : baseline::Residuals(p, c, d, g);
}

FitSums Fitted(const Points& p, const long double* a, std::int32_t d, long double mean, long double* out) {
  return WideUnitAvailable() ? wide::Fitted(p, a, d, mean, out) : baseline::Fitted(p, a, d, mean, out);
}

}  // namespace numora::polynomial_passes
