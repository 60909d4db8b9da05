// The quick integer powers' kernels: shared by integer_power.cpp, which
// builds one function per exponent from them, and the evaluation loop's fused
// build, which runs them inline.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "outside/engine/kernel/integer_power.h"

// Why the quick answer is exactly std::pow's answer.
//
// x^|n| is computed as a pair hi + lo of doubles. Each product takes its
// rounding error back exactly through fma, and only the lo * lo term (below
// 2^-104 of the product) is dropped (the compiler may fuse more of the small
// terms, which only makes them more exact), so after at most six products
// and, for a negative n, one reciprocal, hi + lo is within 2^-98 of x^n in
// relative terms: far below 1/1000 of an ulp. At the end hi is rounded to nearest and
// lo is what separates hi from the exact value. The answer hi is taken only
// when
//  - every partial result and the result are well inside the normal range
//    (2^-900 .. 2^900): no overflow, underflow, subnormal, zero, inf or nan
//    anywhere, so every product's error is caught exactly;
//  - hi is not a power of two: both neighbours of hi are then one ulp(hi)
//    away and the exact value lies in hi's binade;
//  - |lo| <= 0.45 ulp(hi): every double but hi is then more than 0.55 ulp
//    from the exact value.
// glibc's pow is documented to be within 0.54 ulp of the exact value at worst
// (some 0.535 ulp for results inside the range above), so the only double it
// can return is the nearest one, hi. The margin is 0.01 ulp, and hi + lo is
// some 2^-45 ulp from exact.
// Everything else (ties and near-ties, powers of two, extremes, special
// values, a CPU without fma) goes to std::pow itself, or for the two common
// nans to std::pow's answers looked up.

namespace tavrix {

// A root finder that tries points past the ends of its range feeds nans in
// great numbers, nearly always the two quiet nans arithmetic makes. The
// library's own answers for those two are worked out once, by pow itself, so
// they are its answers whatever nan it returns.
inline constexpr uint64_t kNegativeQuietNan = 0xfff8000000000000;
inline constexpr uint64_t kPositiveQuietNan = 0x7ff8000000000000;

struct QuietNanPowers {
  double of_negative, of_positive;  // pow(-nan, n), pow(+nan, n)
};

// std::pow's answers for the two quiet nans, at n - kMinQuickPower for each n
// from kMinQuickPower to kMaxQuickPower (integer_power.cpp).
struct QuietNanPowerTable {
  QuietNanPowers of[kMaxQuickPower - kMinQuickPower + 1];
};
extern const QuietNanPowerTable kQuietNanPowers;

// In an unnamed namespace: every file that includes this compiles its own
// copy of the kernels, for the instruction set it is built for, and shares
// none with another.
namespace {

#define TAVRIX_FMA __attribute__((target("fma")))

struct Pair {
  double hi, lo;  // |lo| is about an ulp of hi or less
};

TAVRIX_FMA inline Pair Times(Pair a, Pair b) {
  const double p = a.hi * b.hi;
  return {p, std::fma(a.hi, b.hi, -p) + (a.hi * b.lo + a.lo * b.hi)};
}

TAVRIX_FMA inline Pair Times(Pair a, double b) {
  const double p = a.hi * b;
  return {p, std::fma(a.hi, b, -p) + a.lo * b};
}

// 1 / (hi + lo): q = 1/hi rounded, and q * (1 + r) with r = 1 - q*(hi + lo);
// 1 - q*hi is exact through fma, r*r (below 2^-104) is dropped.
TAVRIX_FMA inline Pair Reciprocal(Pair a) {
  const double q = 1.0 / a.hi;
  const double r = std::fma(-q, a.hi, 1.0) - q * a.lo;
  return {q, q * r};
}

inline bool WellInside(double v) {
  const double m = std::fabs(v);
  return m >= 0x1p-900 && m <= 0x1p900;  // false for nan
}

// x^M, M >= 1, left to right over the bits of M: every partial power lies
// between x and x^M in size, so checking both ends covers them all.
template <unsigned M>
TAVRIX_FMA inline Pair PowerPair(double x) {
  if constexpr (M <= 1) {  // (0 only fills a slot of the tables below)
    return {x, 0.0};
  } else {
    const double p = x * x;
    Pair r{p, std::fma(x, x, -p)};
    constexpr int kTop = std::bit_width(M) - 2;
    if constexpr (((M >> kTop) & 1u) != 0) r = Times(r, x);
    for (int bit = kTop - 1; bit >= 0; --bit) {
      r = Times(r, r);
      if ((M >> bit) & 1u) r = Times(r, x);
    }
    return r;
  }
}

template <int N>
[[gnu::always_inline]] TAVRIX_FMA inline bool QuickPower(double x, double* out) noexcept {
  if (!WellInside(x)) return false;
  constexpr unsigned kM = N < 0 ? static_cast<unsigned>(-N) : static_cast<unsigned>(N);
  Pair r = PowerPair<kM>(x);
  if (!WellInside(r.hi)) return false;
  if constexpr (N < 0) {
    r = Reciprocal(r);
    if (!WellInside(r.hi)) return false;
  }
  const double hi = r.hi + r.lo;
  const double lo = r.lo - (hi - r.hi);  // exact: |r.hi| >= |r.lo|
  const uint64_t bits = std::bit_cast<uint64_t>(hi) & ~(uint64_t{1} << 63);
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  if ((bits & kFraction) == 0) return false;
  const double ulp = std::bit_cast<double>(bits & ~kFraction) * 0x1p-52;
  if (!(std::fabs(lo) <= 0.45 * ulp)) return false;
  *out = hi;
  return true;
}

// Far outside the range pow's answer is certain. With m = |N|, |x| at least
// 2^ceil(1025/m) makes |x|^m at least 2^1025, beyond the largest double, and
// |x| at most 2^-ceil(1080/m) makes it at most 2^-1080, far below half the
// smallest subnormal (2^-1075), whatever pow's error: x^N is then inf or 0,
// and for a negative N (1/|x|^m) the same with the roles of large and small
// |x| swapped; the sign is x's for an odd N. Zeros and infinities follow the
// same rule. True with *out = that answer. (For m = 1 the bounds lie outside
// the doubles: pow answers.)
template <int N>
[[gnu::always_inline]] inline bool CertainPower(double x, double* out) {
  constexpr int kM = N < 0 ? -N : N;
  if constexpr (kM < 2) {
    return false;
  } else {
    constexpr int kToInf = (1025 + kM - 1) / kM;   // |x|^m >= 2^1025 from 2^kToInf on
    constexpr int kToZero = (1080 + kM - 1) / kM;  // |x|^m <= 2^-1080 up to 2^-kToZero
    constexpr uint64_t kLarge = 1023 + (N > 0 ? kToInf : kToZero);
    constexpr uint64_t kSmall = 1023 - (N > 0 ? kToZero : kToInf);
    const double a = std::fabs(x);
    double magnitude;
    if (a >= std::bit_cast<double>(kLarge << 52)) {
      magnitude = N > 0 ? INFINITY : 0.0;
    } else if (a <= std::bit_cast<double>(kSmall << 52)) {
      magnitude = N > 0 ? 0.0 : INFINITY;
    } else {
      return false;  // also for nan
    }
    *out = kM % 2 == 1 ? std::copysign(magnitude, x) : magnitude;
    return true;
  }
}

// std::pow itself with the exponent N. The exponent is read back from memory
// so that the compiler cannot turn pow(x, 2) into x*x or pow(x, -1) into 1/x,
// which differ from the library's pow for some x (and for nan's sign).
template <int N>
double LibraryPower(double x) noexcept {
  volatile double exponent = N;
  return std::pow(x, exponent);
}

// x^N: the quick answer, std::pow's answer for the two quiet nans or far
// outside the range, or else std::pow itself.
template <int N>
[[gnu::always_inline]] TAVRIX_FMA inline double QuickPowerOr(double x) {
  double r;
  if (QuickPower<N>(x, &r)) return r;
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  if (bits == kNegativeQuietNan) return kQuietNanPowers.of[N - kMinQuickPower].of_negative;
  if (bits == kPositiveQuietNan) return kQuietNanPowers.of[N - kMinQuickPower].of_positive;
  if (CertainPower<N>(x, &r)) return r;
  return LibraryPower<N>(x);
}

}  // namespace
}  // namespace tavrix
