// The element-wise functions eight at a time. Built for AVX-512; called only
// on processors that have it.
#include <immintrin.h>
#include <sleef.h>

#include "extensions/math/elementary_vector.h"

namespace numora::math {

namespace {

// SLEEF declares its functions to return const vectors.
using Vector8 = decltype(&Sleef_sind8_u10);

// Reached only through ElementaryLoop8, since naming these functions elsewhere would not make them
// runnable on a processor without AVX-512.
Vector8 EightOf(Elementary f) {
  switch (f) {
    case Elementary::Sin:
      return Sleef_sind8_u10;
    case Elementary::Cos:
      return Sleef_cosd8_u10;
    case Elementary::Tan:
      return Sleef_tand8_u10;
    case Elementary::Asin:
      return Sleef_asind8_u10;
    case Elementary::Acos:
      return Sleef_acosd8_u10;
    case Elementary::Atan:
      return Sleef_atand8_u10;
    case Elementary::Sqrt:
      return Sleef_sqrtd8_u05;
    case Elementary::Exp:
      return Sleef_expd8_u10;
    case Elementary::Ln:
      return Sleef_logd8_u10;
    case Elementary::Lg:
      return Sleef_log10d8_u10;
  }
  return nullptr;
}

}  // namespace

void ElementaryLoop8(const ElementaryRange& r, const double* in, double* out, int64_t count) {
  const Vector8 eight = EightOf(r.f);
  const __m512d low = _mm512_set1_pd(r.low), high = _mm512_set1_pd(r.high);
  ElementaryBlocks<8>(
      [&](const double* from, double* to) {
        const __m512d x = _mm512_loadu_pd(from);
        // The absolute value needs only AVX-512F, the one feature ProcessorWidth tests; the
        // and-not on doubles used by the narrower loops would require AVX-512DQ at this width.
        const __m512d magnitude = _mm512_abs_pd(x);
        // Comparisons give bit masks directly here, one bit per lane, so no movemask step is
        // needed; a block whose first element alone is 0 gives 0xFE.
        const unsigned covered = _mm512_cmp_pd_mask(magnitude, low, _CMP_GE_OQ) &
                                 _mm512_cmp_pd_mask(magnitude, high, _CMP_LT_OQ);
        double args[8];
        _mm512_storeu_pd(args, x);
        _mm512_storeu_pd(to, eight(x));
        // Blocks fully in range, the usual case for ordinary data, skip the scalar pass
        // altogether.
        if (covered != 0xFFu) RedoUncovered(r, args, to, 8, covered);
      },
      in, out, count);
}

}  // namespace numora::math
