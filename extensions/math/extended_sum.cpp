#include "extensions/math/extended_sum.h"

// GCC 12 takes the AVX-512 intrinsics' own undefined operands for
// uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace numora::math {

namespace {

// Elements taken side by side.
constexpr int64_t kBlock = 64;

// Scaled elements are kept below 2^62 in size: they and their nearest
// integers then convert exactly between reals and 64-bit integers.
constexpr double kLimit = 4611686018427387904.0;  // 2^62

constexpr uint64_t kLowest = uint64_t{1} << 63;  // the least M of a binade

// The accumulator inside one binade: sign * m * 2^(e - 63), m in [2^63, 2^64).
struct Fixed {
  uint64_t m;
  int e;
  bool negative;
  double scale;  // sign * 2^(63 - e): an element in units of the accumulator's last place
};

// The accumulator in fixed form, when it is finite, not 0, and its exponent
// keeps every scale a normal double. The 80-bit format holds m itself: a
// 64-bit significand with its leading bit, and a biased 15-bit exponent.
std::optional<Fixed> ToFixed(long double s) {
  uint64_t significand = 0;
  uint16_t sign_exponent = 0;
  std::memcpy(&significand, &s, 8);
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&s) + 8, 2);
  const int biased = sign_exponent & 0x7FFF;
  if (biased == 0 || biased == 0x7FFF || (significand >> 63) == 0) return std::nullopt;
  const int e = biased - 16383;
  if (e < -900 || e > 900) return std::nullopt;
  Fixed f;
  f.m = significand;
  f.e = e;
  f.negative = (sign_exponent & 0x8000) != 0;
  // sign * 2^(63 - e), built from its bits: a normal double for e in range.
  const uint64_t scale_bits =
      (static_cast<uint64_t>(f.negative) << 63) | (static_cast<uint64_t>(1023 + 63 - e) << 52);
  std::memcpy(&f.scale, &scale_bits, 8);
  return f;
}

long double FromFixed(const Fixed& f) {
  long double s = 0;
  const uint16_t sign_exponent = static_cast<uint16_t>((f.e + 16383) | (f.negative ? 0x8000 : 0));
  std::memcpy(&s, &f.m, 8);
  std::memcpy(reinterpret_cast<char*>(&s) + 8, &sign_exponent, 2);
  return s;
}

// Adds one element in fixed form; false (nothing changed) when the exact
// sum might leave the binade or the element is too large, infinite or NaN.
bool StepExact(Fixed& f, double x) {
  const double t = x * f.scale;  // exact, or below 2^-1022 in size, which rounds to nothing either way
  if (!(std::fabs(t) < kLimit)) return false;
  // To the nearest integer, to even on a tie (the rounding mode as it
  // stands); back to a real exactly below 2^62.
  int64_t q = _mm_cvtsd_si64(_mm_set_sd(t));
  const double d = t - static_cast<double>(q);  // exact; +-1/2 at a tie
  if (std::fabs(d) == 0.5 && ((f.m + static_cast<uint64_t>(q)) & 1) != 0) q += d > 0 ? 1 : -1;
  // The exact sum lies within 1/2 of m + q: one more on each side keeps it,
  // and the result, strictly inside the binade.
  const __int128 next = static_cast<__int128>(f.m) + q;
  if (next - 1 < static_cast<__int128>(kLowest) ||
      next + 1 > static_cast<__int128>(std::numeric_limits<uint64_t>::max()))
    return false;
  f.m = static_cast<uint64_t>(next);
  return true;
}

// Whether every partial sum of a block's nearest integers, moved by up to 1
// per element at the ties, and every exact sum within 1/2 of it, stays
// strictly inside the binade. The nearest integers n are taken as
// 256 high + low (low in [0, 256)): every partial sum of the n's lies within
// [256 lowest, 256 highest + 255 * kBlock], lowest and highest being those of
// the highs.
bool StaysInside(uint64_t m, int64_t lowest_high, int64_t highest_high) {
  const int64_t margin = 2 * kBlock + 2;
  const __int128 low_end = static_cast<__int128>(m) + static_cast<__int128>(lowest_high) * 256 - margin;
  const __int128 high_end =
      static_cast<__int128>(m) + static_cast<__int128>(highest_high) * 256 + 255 * kBlock + margin;
  return low_end >= static_cast<__int128>(kLowest) &&
         high_end <= static_cast<__int128>(std::numeric_limits<uint64_t>::max());
}

// The correction the ties of a block bring: at a tie the sum takes the
// nearer integer of the two that leaves m even. The parity of m there is
// that of m after the last tie (even) or at the start, changed by every odd
// step since.
int64_t TieCorrection(uint64_t m, uint64_t ties, uint64_t odd, uint64_t down) {
  int64_t correction = 0;
  uint64_t parity = m & 1;
  int from = 0;
  for (uint64_t rest = ties; rest != 0; rest &= rest - 1) {
    const int i = __builtin_ctzll(rest);
    const uint64_t since = odd & ((uint64_t{1} << i) - 1) & ~((uint64_t{1} << from) - 1);
    if (((parity ^ static_cast<uint64_t>(__builtin_popcountll(since))) & 1) != 0)
      correction += (down >> i & 1) != 0 ? -1 : 1;  // the other neighbour: even again
    parity = 0;
    from = i + 1;
  }
  return correction;
}

// The least and the largest partial sum of a block's highs (see
// StaysInside): running sums across the lanes, then what the earlier lanes
// brought.
__attribute__((target("avx512f,avx512dq"))) std::pair<int64_t, int64_t> HighExtremes(const double* x,
                                                                                     __m512d scale) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i last_lane = _mm512_set1_epi64(7);
  __m512i carry = zero;
  __m512i lowest = zero;
  __m512i highest = zero;
  for (int k = 0; k < kBlock; k += 8) {
    __m512i running = _mm512_srai_epi64(_mm512_cvtpd_epi64(_mm512_mul_pd(_mm512_loadu_pd(x + k), scale)), 8);
    running = _mm512_add_epi64(running, _mm512_alignr_epi64(running, zero, 7));
    running = _mm512_add_epi64(running, _mm512_alignr_epi64(running, zero, 6));
    running = _mm512_add_epi64(running, _mm512_alignr_epi64(running, zero, 4));
    const __m512i partial = _mm512_add_epi64(running, carry);
    lowest = _mm512_min_epi64(lowest, partial);
    highest = _mm512_max_epi64(highest, partial);
    carry = _mm512_add_epi64(carry, _mm512_permutexvar_epi64(last_lane, running));
  }
  return {_mm512_reduce_min_epi64(lowest), _mm512_reduce_max_epi64(highest)};
}

// Adds kBlock elements in fixed form, eight at a time; false (nothing
// changed) when an element is too large, infinite or NaN, or when a partial
// sum might come near the binade's ends. The partial sums are looked at one
// by one only when the sums of the positive and of the negative elements do
// not already keep them inside.
__attribute__((target("avx512f,avx512dq"))) bool Block(Fixed& f, const double* x) {
  const __m512d scale = _mm512_set1_pd(f.scale);
  const __m512d half = _mm512_set1_pd(0.5);
  const __m512d limit = _mm512_set1_pd(kLimit);
  const __m512d zero = _mm512_setzero_pd();
  const __m512i one = _mm512_set1_epi64(1);
  const __m512i low_bits = _mm512_set1_epi64(0xFF);
  __m512i high_sum = _mm512_setzero_si512();
  __m512i low_sum = _mm512_setzero_si512();
  __m512d up = zero;        // the sum of the positive t's
  __m512d down_sum = zero;  // of the negative ones
  __mmask8 outside = 0;
  // Per element: t an integer and a half; its nearest integer odd; t below it.
  alignas(8) uint8_t ties[kBlock / 8];
  alignas(8) uint8_t odd[kBlock / 8];
  alignas(8) uint8_t down[kBlock / 8];
  for (int k = 0; k < kBlock; k += 8) {
    const __m512d t = _mm512_mul_pd(_mm512_loadu_pd(x + k), scale);
    outside |= _mm512_cmp_pd_mask(_mm512_abs_pd(t), limit, _CMP_NLT_UQ);
    up = _mm512_add_pd(up, _mm512_max_pd(t, zero));
    down_sum = _mm512_add_pd(down_sum, _mm512_min_pd(t, zero));
    // To the nearest integer, to even on a tie; exact both ways below 2^62
    // (beyond 2^53, t is an integer already).
    const __m512i nearest = _mm512_cvtpd_epi64(t);
    const __m512d d = _mm512_sub_pd(t, _mm512_cvtepi64_pd(nearest));
    ties[k / 8] = _mm512_cmp_pd_mask(_mm512_abs_pd(d), half, _CMP_EQ_OQ);
    odd[k / 8] = _mm512_test_epi64_mask(nearest, one);
    down[k / 8] = _mm512_cmp_pd_mask(d, zero, _CMP_LT_OQ);
    high_sum = _mm512_add_epi64(high_sum, _mm512_srai_epi64(nearest, 8));
    low_sum = _mm512_add_epi64(low_sum, _mm512_and_si512(nearest, low_bits));
  }
  if (outside != 0) return false;
  // Every partial sum of the t's lies within [sum of the negative ones, sum
  // of the positive ones]; that of the n's within 1/2 per element of it, and
  // a high is n / 256 rounded down. The sums were rounded: a relative margin.
  const double above = _mm512_reduce_add_pd(up) * (1 + 0x1p-40) / 256 + kBlock + 2;
  const double below = _mm512_reduce_add_pd(down_sum) * (1 + 0x1p-40) / 256 - kBlock - 2;
  if (!(above < 0x1p62 && below > -0x1p62) ||
      !StaysInside(f.m, static_cast<int64_t>(below), static_cast<int64_t>(above))) {
    const auto [lowest, highest] = HighExtremes(x, scale);
    if (!StaysInside(f.m, lowest, highest)) return false;
  }
  __int128 total =
      static_cast<__int128>(_mm512_reduce_add_epi64(high_sum)) * 256 + _mm512_reduce_add_epi64(low_sum);
  uint64_t tie_bits = 0;
  std::memcpy(&tie_bits, ties, 8);
  if (tie_bits != 0) {
    uint64_t odd_bits = 0;
    uint64_t down_bits = 0;
    std::memcpy(&odd_bits, odd, 8);
    std::memcpy(&down_bits, down, 8);
    total += TieCorrection(f.m, tie_bits, odd_bits, down_bits);
  }
  f.m = static_cast<uint64_t>(static_cast<__int128>(f.m) + total);
  return true;
}

}  // namespace

long double ExtendedAccumulationOneByOne(const double* x, int64_t n) {
  long double s = 0;
  for (int64_t i = 0; i < n; ++i) s += x[i];
  return s;
}

double ExtendedSum(const double* x, int64_t n) { return static_cast<double>(ExtendedAccumulation(x, n)); }

long double ExtendedAccumulation(const double* x, int64_t n) {
  if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512dq"))
    return ExtendedAccumulationOneByOne(x, n);
  long double s = 0;
  int64_t i = 0;
  while (i < n) {
    const int64_t from = i;
    if (std::optional<Fixed> f = ToFixed(s)) {
      // Blocks while they go, and one by one through a block near the
      // binade's ends, with elements the fixed form does not take, or at the
      // end.
      for (;;) {
        if (n - i >= kBlock && Block(*f, x + i)) {
          i += kBlock;
          continue;
        }
        const int64_t end = std::min(n, i + kBlock);
        while (i < end && StepExact(*f, x[i])) ++i;
        if (i < end || i == n) break;
      }
      s = FromFixed(*f);
      if (i == n) break;
    }
    // The element the fixed form did not take (the accumulator crossing into
    // another binade, say) in extended precision; when the fixed form took
    // hardly any element, the rest of the block too.
    s += x[i++];
    if (i - from < 8)
      for (const int64_t end = std::min(n, (i + kBlock - 1) / kBlock * kBlock); i < end; ++i) s += x[i];
  }
  return s;
}

}  // namespace numora::math
