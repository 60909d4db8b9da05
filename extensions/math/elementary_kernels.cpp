/*
 * Picks a loop for the processor and runs one elementary function over an array of doubles.
 * ApplyElementary looks up the function's scalar form and covered range, then passes both to the
 * loop of the chosen width. A loop computes a whole block with the vector function, marks the
 * lanes whose argument was in range, and has RedoUncovered overwrite the others. Other processor
 * families use the scalar form throughout.
 */
#include "extensions/math/elementary_kernels.h"

#include <cmath>
#include <limits>

#include "extensions/math/elementary_vector.h"

#if defined(__x86_64__)
#include <immintrin.h>
#include <sleef.h>
#endif

namespace numora::math {

namespace {

#if defined(__x86_64__)

// SLEEF declares its functions to return const vectors.
using Vector2 = decltype(&Sleef_sind2_u10);

// The suffix is SLEEF's error bound: u10 is 1.0 ulp and u05 is 0.5 ulp. A new enumerator needs a
// case here, in the wider tables and in ElementaryRangeOf, or a loop would call a null pointer.
Vector2 TwoOf(Elementary f) {
  switch (f) {
    case Elementary::Sin:
      return Sleef_sind2_u10;
    case Elementary::Cos:
      return Sleef_cosd2_u10;
    case Elementary::Tan:
      return Sleef_tand2_u10;
    case Elementary::Asin:
      return Sleef_asind2_u10;
    case Elementary::Acos:
      return Sleef_acosd2_u10;
    case Elementary::Atan:
      return Sleef_atand2_u10;
    case Elementary::Sqrt:
      return Sleef_sqrtd2_u05;
    case Elementary::Exp:
      return Sleef_expd2_u10;
    case Elementary::Ln:
      return Sleef_logd2_u10;
    case Elementary::Lg:
      return Sleef_log10d2_u10;
  }
  return nullptr;
}

enum class Width { Two, Four, Eight };

Width ProcessorWidth() {
  __builtin_cpu_init();
  // Widest first: a processor with AVX-512 also reports AVX, so the opposite order would never
  // choose eight lanes.
  if (__builtin_cpu_supports("avx512f")) return Width::Eight;
  if (__builtin_cpu_supports("avx")) return Width::Four;
  return Width::Two;
}

#endif

}  // namespace

ElementaryRange ElementaryRangeOf(Elementary f) {
  // SLEEF reduces the trigonometric functions' arguments exactly over the
  // whole range of doubles (at the hardest argument known, 6381956970095103
  // * 2^797, the C library's cos is 8 ulp out and its tan 14); its exp
  // overflows a little before the largest argument whose exp is finite, and
  // its tan loses subnormals.
  constexpr double kLow = std::numeric_limits<double>::min();
  // The upper bound is exclusive, so infinity as the bound admits every finite magnitude and still
  // leaves infinities to the scalar form.
  constexpr double kAll = std::numeric_limits<double>::infinity();
  switch (f) {
    case Elementary::Sin:
      return {f, [](double x) { return std::sin(x); }, kLow, kAll};
    case Elementary::Cos:
      return {f, [](double x) { return std::cos(x); }, kLow, kAll};
    case Elementary::Tan:
      return {f, [](double x) { return std::tan(x); }, kLow, kAll};
    case Elementary::Asin:
      return {f, [](double x) { return std::asin(x); }, kLow, kAll};
    case Elementary::Acos:
      return {f, [](double x) { return std::acos(x); }, kLow, kAll};
    case Elementary::Atan:
      return {f, [](double x) { return std::atan(x); }, kLow, kAll};
    case Elementary::Sqrt:
      return {f, [](double x) { return std::sqrt(x); }, kLow, kAll};
    case Elementary::Exp:
      // exp(x) stays finite up to about 709.78, so 709 is a little inside. The test is on the
      // magnitude: -709 and below go to the scalar form too, as does 709 itself.
      return {f, [](double x) { return std::exp(x); }, kLow, 709.0};
    case Elementary::Ln:
      return {f, [](double x) { return std::log(x); }, kLow, kAll};
    case Elementary::Lg:
      return {f, [](double x) { return std::log10(x); }, kLow, kAll};
  }
  return {f, nullptr, 0, 0};
}

void RedoUncovered(const ElementaryRange& r, const double* x, double* out, int lanes, unsigned covered) {
  // Bit j stands for lane j: with two lanes and covered = 0b01, only out[1] is recomputed.
  for (int j = 0; j < lanes; ++j)
    if (!(covered >> j & 1u)) out[j] = r.scalar(x[j]);
}

#if defined(__x86_64__)
void ElementaryLoop2(const ElementaryRange& r, const double* in, double* out, int64_t count) {
  const Vector2 two = TwoOf(r.f);
  // -0.0 has just the sign bit set, so the and-not below clears the sign and yields the magnitude.
  const __m128d low = _mm_set1_pd(r.low), high = _mm_set1_pd(r.high), sign = _mm_set1_pd(-0.0);
  ElementaryBlocks<2>(
      [&](const double* from, double* to) {
        const __m128d x = _mm_loadu_pd(from);
        const __m128d magnitude = _mm_andnot_pd(sign, x);
        // Both comparisons are false for NaN, which leaves its bit clear without a separate test.
        const auto covered = static_cast<unsigned>(
            _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(magnitude, low), _mm_cmplt_pd(magnitude, high))));
        // The arguments are saved before the result is stored: when out is in, that store
        // overwrites them, and the scalar form would be given results instead.
        double args[2];
        _mm_storeu_pd(args, x);
        _mm_storeu_pd(to, two(x));
        if (covered != 0x3u) RedoUncovered(r, args, to, 2, covered);
      },
      in, out, count);
}
#endif

void ApplyElementary(Elementary f, const double* in, double* out, int64_t count) {
  const ElementaryRange r = ElementaryRangeOf(f);
#if defined(__x86_64__)
  // A function-local static is initialised once, even with several threads, so the processor is
  // queried only on the first call.
  static const Width width = ProcessorWidth();
  switch (width) {
    case Width::Eight:
      return ElementaryLoop8(r, in, out, count);
    case Width::Four:
      return ElementaryLoop4(r, in, out, count);
    case Width::Two:
      return ElementaryLoop2(r, in, out, count);
  }
#endif
  for (int64_t i = 0; i < count; ++i) out[i] = r.scalar(in[i]);
}

}  // namespace numora::math
