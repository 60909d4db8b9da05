#include "outside/engine/kernel/integer_power.h"

#include <bit>
#include <cmath>
#include <cstdint>

// Why the quick answer is exactly std::pow's answer.
//
// x^|n| is computed as a pair hi + lo of doubles. Each product takes its
// rounding error back exactly through fma, and only the lo * lo term (below
// 2^-104 of the product) is dropped, so after at most six products and, for
// a negative n, one reciprocal, hi + lo is within 2^-98 of x^n in relative
// terms: far below 1/1000 of an ulp. At the end hi is rounded to nearest and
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
// values, a CPU without fma) goes to std::pow itself.

namespace tavrix {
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

TAVRIX_FMA bool FmaQuickPower(double x, int n, double* out) noexcept {
  if (n == 0 || n < kMinQuickPower || n > kMaxQuickPower || !WellInside(x)) return false;
  const unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  // Left to right over the bits of m: every partial power lies between x and
  // x^m in size, so checking both ends covers them all.
  Pair r{x, 0.0};
  for (int bit = std::bit_width(m) - 2; bit >= 0; --bit) {
    r = Times(r, r);
    if ((m >> bit) & 1u) r = Times(r, x);
  }
  if (!WellInside(r.hi)) return false;
  if (n < 0) {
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

TAVRIX_FMA double FmaPower(double x, int n) noexcept {
  double r;
  if (FmaQuickPower(x, n, &r)) return r;
  return std::pow(x, n);
}

bool NoQuickPower(double, int, double*) noexcept { return false; }

double PlainPower(double x, int n) noexcept { return std::pow(x, n); }

const bool kHaveFma = __builtin_cpu_supports("fma");

}  // namespace

double (*const IntegerPower)(double x, int n) noexcept = kHaveFma ? FmaPower : PlainPower;
bool (*const QuickIntegerPower)(double x, int n, double* out) noexcept = kHaveFma ? FmaQuickPower : NoQuickPower;

}  // namespace tavrix
