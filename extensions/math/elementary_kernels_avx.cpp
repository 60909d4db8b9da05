// The element-wise functions four at a time. Built for AVX; called only on
// processors that have it.
#include <immintrin.h>
#include <sleef.h>

#include "extensions/math/elementary_vector.h"

namespace numora::math {

namespace {

// SLEEF declares its functions to return const vectors.
using Vector4 = decltype(&Sleef_sind4_u10);

// The entries must match the two-lane and eight-lane tables function for function, so that the
// processor changes only the speed and not the accuracy promised.
Vector4 FourOf(Elementary f) {
  switch (f) {
    case Elementary::Sin:
      return Sleef_sind4_u10;
    case Elementary::Cos:
      return Sleef_cosd4_u10;
    case Elementary::Tan:
      return Sleef_tand4_u10;
    case Elementary::Asin:
      return Sleef_asind4_u10;
    case Elementary::Acos:
      return Sleef_acosd4_u10;
    case Elementary::Atan:
      return Sleef_atand4_u10;
    case Elementary::Sqrt:
      return Sleef_sqrtd4_u05;
    case Elementary::Exp:
      return Sleef_expd4_u10;
    case Elementary::Ln:
      return Sleef_logd4_u10;
    case Elementary::Lg:
      return Sleef_log10d4_u10;
  }
  return nullptr;
}

}  // namespace

void ElementaryLoop4(const ElementaryRange& r, const double* in, double* out, int64_t count) {
  const Vector4 four = FourOf(r.f);
  const __m256d low = _mm256_set1_pd(r.low), high = _mm256_set1_pd(r.high), sign = _mm256_set1_pd(-0.0);
  // With count = 10 this runs two whole blocks and one holding 2 elements and 2 zeros. The padding
  // zeros are out of range and pass through the scalar form, but their results are not copied out.
  ElementaryBlocks<4>(
      [&](const double* from, double* to) {
        const __m256d x = _mm256_loadu_pd(from);
        const __m256d magnitude = _mm256_andnot_pd(sign, x);
        // The OQ predicates are ordered and quiet: a NaN lane compares false. For {1, 0, NaN, 2}
        // the mask is 0b1001, so lanes 1 and 2 are redone.
        const auto covered = static_cast<unsigned>(_mm256_movemask_pd(
            _mm256_and_pd(_mm256_cmp_pd(magnitude, low, _CMP_GE_OQ), _mm256_cmp_pd(magnitude, high, _CMP_LT_OQ))));
        // Kept apart because `to` may be the same memory as `from`.
        double args[4];
        _mm256_storeu_pd(args, x);
        _mm256_storeu_pd(to, four(x));
        if (covered != 0xFu) RedoUncovered(r, args, to, 4, covered);
      },
      in, out, count);
}

}  // namespace numora::math
