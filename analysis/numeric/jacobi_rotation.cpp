// The row rotation of jacobi_rotation.h, built as `baseline` here and as
// `wide` by jacobi_rotation_wide.cpp. Built with -ffp-contract=off: the exact
// sums and products need every double operation rounded on its own.
#include "analysis/numeric/jacobi_rotation.h"

#include "analysis/numeric/double_double.h"

// Lanes are passed only between functions of this file's own build.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace numora::jacobi_rotation {

#if defined(NUMORA_WIDE_JACOBI)
namespace wide {
#else
namespace baseline {
#endif

namespace {

using dd::Lanes;
using dd::Pair;

inline void Store(double* p, Lanes v) { __builtin_memcpy(p, &v, sizeof v); }

// The exact product of a and the double-double (bh, bl), as a high part and
// an unnormalised rest.
inline Pair<Lanes> Times(Lanes a, Pair<Lanes> a_split, Lanes bh, Pair<Lanes> bh_split, Lanes bl, Lanes al) {
  const Pair<Lanes> p = dd::TwoProduct(a, a_split, bh, bh_split);
  return {p.hi, p.lo + (a * bl + al * bh)};
}

}  // namespace

void RotateRows(double* x, double* y, std::size_t blocks, const double* cs) {
  const Lanes ch = dd::Splat<Lanes>(cs[0]), cl = dd::Splat<Lanes>(cs[1]);
  const Lanes sh = dd::Splat<Lanes>(cs[2]), sl = dd::Splat<Lanes>(cs[3]);
  const Pair<Lanes> ch_split = dd::Split(ch), sh_split = dd::Split(sh);
  for (std::size_t b = 0; b < blocks; ++b) {
    double* xb = x + b * 2 * dd::kLanes;
    double* yb = y + b * 2 * dd::kLanes;
    const Lanes xh = dd::Load<Lanes>(xb), xl = dd::Load<Lanes>(xb + dd::kLanes);
    const Lanes yh = dd::Load<Lanes>(yb), yl = dd::Load<Lanes>(yb + dd::kLanes);
    const Pair<Lanes> xh_split = dd::Split(xh), yh_split = dd::Split(yh);
    const Pair<Lanes> cx = Times(xh, xh_split, ch, ch_split, cl, xl);
    const Pair<Lanes> sy = Times(yh, yh_split, sh, sh_split, sl, yl);
    const Pair<Lanes> sx = Times(xh, xh_split, sh, sh_split, sl, xl);
    const Pair<Lanes> cy = Times(yh, yh_split, ch, ch_split, cl, yl);
    // The exact sum of the high parts, then the rests, renormalised.
    const Pair<Lanes> u = dd::TwoSum(cx.hi, -sy.hi);
    const Pair<Lanes> nx = dd::FastTwoSum(u.hi, u.lo + (cx.lo - sy.lo));
    const Pair<Lanes> v = dd::TwoSum(sx.hi, cy.hi);
    const Pair<Lanes> ny = dd::FastTwoSum(v.hi, v.lo + (sx.lo + cy.lo));
    Store(xb, nx.hi);
    Store(xb + dd::kLanes, nx.lo);
    Store(yb, ny.hi);
    Store(yb + dd::kLanes, ny.lo);
  }
}

}  // namespace wide or baseline

#if !defined(NUMORA_WIDE_JACOBI)
#if !defined(NUMORA_WIDE_JACOBI_BUILT)
// No wider builds on this processor family: the baseline stands in for them.
namespace wide {
void RotateRows(double* x, double* y, std::size_t blocks, const double* cs) {
  baseline::RotateRows(x, y, blocks, cs);
}
}  // namespace wide
namespace widest {
void RotateRows(double* x, double* y, std::size_t blocks, const double* cs) {
  baseline::RotateRows(x, y, blocks, cs);
}
}  // namespace widest
#endif

void RotateRows(double* x, double* y, std::size_t blocks, const double* cs) {
#if defined(NUMORA_WIDE_JACOBI_BUILT)
  static const bool wide_unit = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  static const bool widest_unit = wide_unit && __builtin_cpu_supports("avx512f");
#else
  constexpr bool wide_unit = false, widest_unit = false;
#endif
  if (widest_unit) {
    widest::RotateRows(x, y, blocks & ~std::size_t{1}, cs);
    if (blocks % 2 != 0) wide::RotateRows(x + (blocks - 1) * 8, y + (blocks - 1) * 8, 1, cs);
  } else if (wide_unit)
    wide::RotateRows(x, y, blocks, cs);
  else
    baseline::RotateRows(x, y, blocks, cs);
}
#endif

}  // namespace numora::jacobi_rotation
