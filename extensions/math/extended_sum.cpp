#include "extensions/math/extended_sum.h"

// GCC 12 takes the AVX-512 intrinsics' own undefined operands for
// uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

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
// m = 0 stands for the accumulator 0 (after a block that cancelled to it).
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
  if (f.m == 0) return 0.0L;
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

// Whether m plus every partial sum, when those lie within [low, high], stays
// strictly inside the binade.
bool StaysInside(uint64_t m, __int128 low, __int128 high) {
  return static_cast<__int128>(m) + low >= static_cast<__int128>(kLowest) &&
         static_cast<__int128>(m) + high <= static_cast<__int128>(std::numeric_limits<uint64_t>::max());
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

// Per element of a block: whose nearest integer is odd, and whose scaled
// value lies below it (the side a tie was broken to).
__attribute__((target("avx512f,avx512dq"))) std::pair<uint64_t, uint64_t> OddAndDown(const double* x,
                                                                                    __m512d scale) {
  const __m512i one = _mm512_set1_epi64(1);
  const __m512d zero = _mm512_setzero_pd();
  uint64_t odd = 0;
  uint64_t down = 0;
  for (int k = 0; k < kBlock; k += 8) {
    const __m512d t = _mm512_mul_pd(_mm512_loadu_pd(x + k), scale);
    const __m512i nearest = _mm512_cvtpd_epi64(t);
    const __m512d d = _mm512_sub_pd(t, _mm512_cvtepi64_pd(nearest));
    odd |= static_cast<uint64_t>(_mm512_test_epi64_mask(nearest, one)) << k;
    down |= static_cast<uint64_t>(_mm512_cmp_pd_mask(d, zero, _CMP_LT_OQ)) << k;
  }
  return {odd, down};
}

// The least and the largest partial sum of a block's nearest integers,
// each taken as 256 high + low (low in [0, 256)): the partial sums of the
// highs, times 256, and 255 per element more at the top. Running sums across
// the lanes, then what the earlier lanes brought.
__attribute__((target("avx512f,avx512dq"))) std::pair<__int128, __int128> PartialSumRange(const double* x,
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
  return {static_cast<__int128>(_mm512_reduce_min_epi64(lowest)) * 256,
          static_cast<__int128>(_mm512_reduce_max_epi64(highest)) * 256 + 255 * kBlock};
}

enum class BlockOutcome {
  kFailed,  // nothing changed: the block is to be added otherwise
  kAdded,   // m moved inside its binade
  kMoved,   // the accumulator left its binade (m, e and the sign say where to; m = 0 for 0)
};

constexpr __int128 kTop = static_cast<__int128>(std::numeric_limits<uint64_t>::max());

// Puts the exact sum p units of 2^(e - 63 + k) into f (|p| < 2^64).
BlockOutcome Settle(Fixed& f, __int128 p, int k) {
  if (k == 0 && p >= static_cast<__int128>(kLowest)) {
    f.m = static_cast<uint64_t>(p);
    return BlockOutcome::kAdded;
  }
  // Rounding to nearest makes an exact 0 +0.
  if (p == 0) {
    f.m = 0;
    return BlockOutcome::kMoved;
  }
  if (p < 0) f.negative = !f.negative;
  const auto magnitude = static_cast<uint64_t>(p < 0 ? -p : p);
  const int shift = __builtin_clzll(magnitude);
  f.m = magnitude << shift;
  f.e += k - shift;
  return BlockOutcome::kMoved;
}

// A block whose partial sums may reach beyond the binade's top, added in a
// unit 2^k times the accumulator's, k >= 1 the least that holds every
// partial sum below 2^64 units: it goes when the accumulator and every
// element are whole multiples of that unit, so that no addition rounds.
// reach bounds the sizes of the partial sums of the elements in the
// accumulator's units.
__attribute__((target("avx512f,avx512dq"))) BlockOutcome CoarseBlock(Fixed& f, const double* x, double reach) {
  const double highest = (static_cast<double>(f.m) + reach) * (1 + 0x1p-50);
  const int k = std::max({1, std::ilogb(highest) - 63, std::ilogb(reach) - 62});
  // A scale below 1 could round an element to 0.
  if (k > 63 || k > 63 - f.e || (f.m & ((uint64_t{1} << k) - 1)) != 0) return BlockOutcome::kFailed;
  const __m512d scale = _mm512_set1_pd(std::ldexp(f.scale, -k));
  __m512i sum = _mm512_setzero_si512();
  __mmask8 inexact = 0;
  for (int i = 0; i < kBlock; i += 8) {
    const __m512d t = _mm512_mul_pd(_mm512_loadu_pd(x + i), scale);
    const __m512i nearest = _mm512_cvtpd_epi64(t);
    inexact |= _mm512_cmp_pd_mask(t, _mm512_cvtepi64_pd(nearest), _CMP_NEQ_UQ);
    sum = _mm512_add_epi64(sum, nearest);
  }
  if (inexact != 0) return BlockOutcome::kFailed;
  return Settle(f, static_cast<__int128>(f.m >> k) + _mm512_reduce_add_epi64(sum), k);
}

// Adds kBlock elements in fixed form, eight at a time.
//
// When every scaled element is an integer, no addition rounds: every
// partial sum is a multiple of the accumulator's unit below 2^64 units in
// size, which the 80-bit format holds exactly, whichever binade (or sign)
// it falls into. Only the top of the range then limits the block, and
// beyond it a coarser unit may still hold every element. Otherwise each
// element is rounded to the unit, which holds only while the partial sums
// stay inside the binade.
//
// Fails when an element is infinite or NaN, or too large or too finely
// divided for the fixed form, or when a partial sum might come near an end
// that matters. The partial sums are looked at one by one only when the sum
// of the elements' sizes does not already keep them clear of it.
__attribute__((target("avx512f,avx512dq"))) BlockOutcome Block(Fixed& f, const double* x) {
  const __m512d scale = _mm512_set1_pd(f.scale);
  const __m512d half = _mm512_set1_pd(0.5);
  const __m512d zero = _mm512_setzero_pd();
  __m512i sum = _mm512_setzero_si512();
  __m512d size = zero;  // the sum of the |t|'s
  __mmask8 inexact = 0;
  uint64_t ties = 0;  // per element: t an integer and a half
  for (int k = 0; k < kBlock; k += 8) {
    const __m512d t = _mm512_mul_pd(_mm512_loadu_pd(x + k), scale);
    // |t| first, so that a NaN t makes the size NaN.
    size = _mm512_add_pd(_mm512_abs_pd(t), size);
    // To the nearest integer, to even on a tie; exact both ways below 2^62
    // (beyond 2^53, t is an integer already).
    const __m512i nearest = _mm512_cvtpd_epi64(t);
    const __m512d d = _mm512_sub_pd(t, _mm512_cvtepi64_pd(nearest));
    inexact |= _mm512_cmp_pd_mask(d, zero, _CMP_NEQ_UQ);
    ties |= static_cast<uint64_t>(_mm512_cmp_pd_mask(_mm512_abs_pd(d), half, _CMP_EQ_OQ)) << k;
    sum = _mm512_add_epi64(sum, nearest);
  }
  // Every partial sum of the t's lies within [-size, size]; that of the
  // nearest integers within 1/2 per element of it, a tie moving it by 1
  // more. The size was rounded: a relative margin.
  const double reach = _mm512_reduce_add_pd(size) * (1 + 0x1p-40) + 2 * kBlock + 2;
  if (!(reach < 0x1p1000)) return BlockOutcome::kFailed;  // infinite or NaN
  // Below 2^62 no sum of nearest integers leaves the 64-bit integers, and
  // the inexact marks are sound.
  if (!(reach < kLimit)) return CoarseBlock(f, x, reach);
  const auto bound = static_cast<int64_t>(reach) + 1;
  // No rounding needs only room below 2^64 units. (The partial sums stay
  // beyond 2^62 units here: an element whose scaled value fell to 0 is below
  // half their last place and leaves them as they are.)
  if (inexact == 0) {
    if (static_cast<__int128>(f.m) + bound > kTop) {
      const BlockOutcome coarse = CoarseBlock(f, x, reach);
      if (coarse != BlockOutcome::kFailed) return coarse;
      const auto [low, high] = PartialSumRange(x, scale);
      if (static_cast<__int128>(f.m) + high + 2 > kTop) return BlockOutcome::kFailed;
    }
    return Settle(f, static_cast<__int128>(f.m) + _mm512_reduce_add_epi64(sum), 0);
  }
  if (!StaysInside(f.m, -bound, bound)) {
    const auto [low, high] = PartialSumRange(x, scale);
    const int64_t margin = 2 * kBlock + 2;
    if (!StaysInside(f.m, low - margin, high + margin)) return BlockOutcome::kFailed;
  }
  __int128 total = _mm512_reduce_add_epi64(sum);
  if (ties != 0) {
    const auto [odd, down] = OddAndDown(x, scale);
    total += TieCorrection(f.m, ties, odd, down);
  }
  f.m = static_cast<uint64_t>(static_cast<__int128>(f.m) + total);
  return BlockOutcome::kAdded;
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
      bool moved = false;
      for (;;) {
        if (n - i >= kBlock) {
          const BlockOutcome outcome = Block(*f, x + i);
          if (outcome != BlockOutcome::kFailed) {
            i += kBlock;
            if (outcome == BlockOutcome::kAdded) continue;
            moved = true;
            break;
          }
        }
        const int64_t end = std::min(n, i + kBlock);
        while (i < end && StepExact(*f, x[i])) ++i;
        if (i < end || i == n) break;
      }
      s = FromFixed(*f);
      if (i == n) break;
      if (moved) continue;  // on in the new binade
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
