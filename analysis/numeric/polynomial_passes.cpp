// Built twice (see polynomial_passes.h): as it stands for the baseline
// instruction set, and by polynomial_passes_wide.cpp with AVX2 and fused
// multiply-add, which defines NUMORA_WIDE_PASSES.
#include "analysis/numeric/polynomial_passes.h"

#include <type_traits>
#include <vector>

#include "analysis/numeric/double_double.h"

// Lanes are passed by value here: see double_double.h.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace numora::polynomial_passes {
#if defined(NUMORA_WIDE_PASSES)
namespace wide {
#else
namespace baseline {
#endif

namespace {

using dd::Accumulator;
using dd::Lanes;
using dd::Pair;

// Points are read this many at a time (a block stays in cache).
constexpr std::int32_t kBlockRows = 128;

// The points of a block as double-doubles: t and y in its unit.
struct Block {
  double t_hi[kBlockRows], t_lo[kBlockRows], y_hi[kBlockRows], y_lo[kBlockRows];
};

// v as a double-double (exact unless its low part falls below the doubles).
Pair<double> ToPair(long double v) {
  const double hi = static_cast<double>(v);
  return {hi, static_cast<double>(v - hi)};
}

void Read(const Points& p, std::int32_t first, std::int32_t rows, Block& b) {
  for (std::int32_t i = 0; i < rows; ++i) {
    const Pair<double> t = ToPair((p.x[first + i] - p.centre) / p.half_width);
    const Pair<double> y = ToPair(p.y[first + i] * p.unit);
    b.t_hi[i] = t.hi;
    b.t_lo[i] = t.lo;
    b.y_hi[i] = y.hi;
    b.y_lo[i] = y.lo;
  }
}

template <class T>
Pair<T> Splat(Pair<double> v) {
  return {dd::Splat<T>(v.hi), dd::Splat<T>(v.lo)};
}

template <class T>
Pair<T> LoadPair(const double* hi, const double* lo, std::int32_t i) {
  return {dd::Load<T>(hi + i), dd::Load<T>(lo + i)};
}

// The whole of a running sum's lanes.
Pair<double> Whole(const Accumulator<Lanes>& s) {
  Accumulator<double> w;
  for (int l = 0; l < dd::kLanes; ++l) w.Add({s.hi[l], s.lo[l]});
  return {w.hi, w.lo};
}

// The sum of a running sum over the vector lanes and one over the points
// left over, back in y's unit (times `scale`).
long double Total(const Accumulator<Lanes>& wide, const Accumulator<double>& rest, long double scale) {
  Accumulator<double> s = rest;
  s.Add(Whole(wide));
  return (static_cast<long double>(s.hi) + s.lo) * scale;
}

// Runs point(t, y, wide) over each run of whole vectors of every block and
// point(t, y, narrow) over the points left at each block's end; after_point
// (first, f) is handed what point returns.
template <class WideState, class NarrowState, class Point, class After>
void ForEachPoint(const Points& p, WideState& wide, NarrowState& narrow, Point point, After after) {
  Block b;
  for (std::int32_t first = 0; first < p.n; first += kBlockRows) {
    const std::int32_t rows = p.n - first < kBlockRows ? p.n - first : kBlockRows;
    Read(p, first, rows, b);
    std::int32_t i = 0;
    for (; i + dd::kLanes <= rows; i += dd::kLanes)
      after(first + i, point(LoadPair<Lanes>(b.t_hi, b.t_lo, i), LoadPair<Lanes>(b.y_hi, b.y_lo, i), wide));
    for (; i < rows; ++i)
      after(first + i, point(LoadPair<double>(b.t_hi, b.t_lo, i), LoadPair<double>(b.y_hi, b.y_lo, i), narrow));
  }
}

// (Vectors here hold only types of this build's own namespace, see
// polynomial_passes.h.)
template <class T>
struct ResidualState {
  explicit ResidualState(std::int32_t d, const std::vector<Pair<double>>& coefficients) : g(d + 1), c(d + 1) {
    for (std::int32_t k = 0; k <= d; ++k) c[k] = Splat<T>(coefficients[k]);
  }
  Accumulator<T> rr;
  std::vector<Accumulator<T>> g;
  std::vector<Pair<T>> c;
};

// The residual of one point (t, y) from the Chebyshev series s.c[0..d] (by
// Clenshaw's recurrence), added with its square to s.rr and its products
// with T_0(t)..T_d(t) to s.g[0..d].
template <class T>
[[gnu::always_inline]] inline int AddResidual(Pair<T> t, Pair<T> y, std::int32_t d, ResidualState<T>& s) {
  const Pair<T>* c = s.c.data();
  const Pair<T> split = dd::Split(t.hi);
  const Pair<T> two_t{2.0 * t.hi, 2.0 * t.lo}, two_split{2.0 * split.hi, 2.0 * split.lo};
  Pair<T> p = c[0];
  if (d >= 1) {
    Pair<T> b1 = c[d], b2{T{}, T{}};
    for (std::int32_t k = d - 1; k >= 1; --k) {
      const Pair<T> b = dd::Sub(dd::MulAdd(b1, two_t, two_split, c[k]), b2);
      b2 = b1;
      b1 = b;
    }
    p = dd::Sub(dd::MulAdd(b1, t, split, c[0]), b2);
  }
  const Pair<T> r = dd::Sub(y, p);
  s.rr.Add(dd::Square(r));
  s.g[0].Add(r);
  if (d == 0) return 0;
  const Pair<T> r_split = dd::Split(r.hi);
  Pair<T> previous{dd::Splat<T>(1.0), T{}}, current = t;
  s.g[1].Add(dd::Mul(current, r, r_split));
  for (std::int32_t k = 2; k <= d; ++k) {
    const Pair<T> next = dd::MulAdd(current, two_t, two_split, Pair<T>{-previous.hi, -previous.lo});
    previous = current;
    current = next;
    s.g[k].Add(dd::Mul(current, r, r_split));
  }
  return 0;
}

// v made 0 when |v| < tol * scale, else `one` when within tol * one of it:
// the relative snap, for values held in a unit where 1 is `one`.
template <class T>
[[gnu::always_inline]] inline Pair<T> Snapped(Pair<T> v, T scale, T one) {
  constexpr double kTol = static_cast<double>(kSnapTolerance);
  const auto zero = dd::Abs(v.hi) < kTol * scale;
  const auto near_one = dd::Abs((v.hi - one) + v.lo) < kTol * one;
  if (!dd::Any(zero | near_one)) return v;
  v.hi = dd::Select(zero, T{}, dd::Select(near_one, one, v.hi));
  v.lo = dd::Select(zero | near_one, T{}, v.lo);
  return v;
}

template <class T>
struct FitState {
  FitState(const std::vector<Pair<double>>& coefficients, Pair<double> mean_pair, double one_value)
      : a(coefficients.size()), mean(Splat<T>(mean_pair)), one(dd::Splat<T>(one_value)) {
    for (std::size_t k = 0; k < coefficients.size(); ++k) a[k] = Splat<T>(coefficients[k]);
  }
  std::vector<Pair<T>> a;
  Pair<T> mean;
  T one;
  Accumulator<T> sse, ssr, sst, syf;
};

// The fitted value at one point (t, y) of the polynomial s.a[0..d] in t, its
// terms added to the sums.
template <class T>
[[gnu::always_inline]] inline Pair<T> AddFitted(Pair<T> t, Pair<T> y, std::int32_t d, FitState<T>& s) {
  const Pair<T>* a = s.a.data();
  const Pair<T> split = dd::Split(t.hi);
  const T abs_t = dd::Abs(t.hi);
  Pair<T> f = a[d];
  T scale = dd::Abs(a[d].hi);
  for (std::int32_t k = d - 1; k >= 0; --k) {
    f = dd::MulAdd(f, t, split, a[k]);
    scale = scale * abs_t + dd::Abs(a[k].hi);
  }
  f = Snapped(f, scale, s.one);
  const T abs_y = dd::Abs(y.hi), abs_f = dd::Abs(f.hi), abs_mean = dd::Abs(s.mean.hi);
  const Pair<T> e = Snapped(dd::Sub(y, f), dd::Max(abs_y, abs_f), s.one);
  const Pair<T> g = Snapped(dd::Sub(y, s.mean), dd::Max(abs_y, abs_mean), s.one);
  const Pair<T> h = Snapped(dd::Sub(f, s.mean), dd::Max(abs_f, abs_mean), s.one);
  s.sse.Add(dd::Square(e));
  s.ssr.Add(dd::Square(h));
  s.sst.Add(dd::Square(g));
  s.syf.Add(dd::Product(g, h));
  return f;
}

std::vector<Pair<double>> InUnit(const long double* v, std::int32_t d, long double unit) {
  std::vector<Pair<double>> pairs(d + 1);
  for (std::int32_t k = 0; k <= d; ++k) pairs[k] = ToPair(v[k] * unit);
  return pairs;
}

}  // namespace

long double Residuals(const Points& p, const long double* c, std::int32_t d, long double* g) {
  const std::vector<Pair<double>> coefficients = InUnit(c, d, p.unit);
  ResidualState<Lanes> wide(d, coefficients);
  ResidualState<double> rest(d, coefficients);
  ForEachPoint(
      p, wide, rest, [d](auto t, auto y, auto& s) { return AddResidual(t, y, d, s); }, [](std::int32_t, int) {});
  const long double from_unit = 1 / p.unit;
  for (std::int32_t k = 0; k <= d; ++k) g[k] = Total(wide.g[k], rest.g[k], from_unit);
  return Total(wide.rr, rest.rr, from_unit * from_unit);
}

FitSums Fitted(const Points& p, const long double* a, std::int32_t d, long double mean, long double* out) {
  const std::vector<Pair<double>> coefficients = InUnit(a, d, p.unit);
  // 1 in y's unit is beyond the doubles only for y so tiny that no value
  // comes near 1; it then snaps nothing.
  const double one = static_cast<double>(p.unit);
  FitState<Lanes> wide(coefficients, ToPair(mean * p.unit), one);
  FitState<double> rest(coefficients, ToPair(mean * p.unit), one);
  const long double from_unit = 1 / p.unit;
  const auto point = [d](auto t, auto y, auto& s) { return AddFitted(t, y, d, s); };
  if (out) {
    ForEachPoint(p, wide, rest, point, [out, from_unit](std::int32_t i, auto f) {
      if constexpr (std::is_same_v<decltype(f), Pair<double>>) {
        out[i] = (static_cast<long double>(f.hi) + f.lo) * from_unit;
      } else {
        for (int l = 0; l < dd::kLanes; ++l) out[i + l] = (static_cast<long double>(f.hi[l]) + f.lo[l]) * from_unit;
      }
    });
  } else {
    ForEachPoint(p, wide, rest, point, [](std::int32_t, auto) {});
  }
  const long double square = from_unit * from_unit;
  return {Total(wide.sse, rest.sse, square), Total(wide.ssr, rest.ssr, square), Total(wide.sst, rest.sst, square),
          Total(wide.syf, rest.syf, square)};
}

}  // namespace wide or baseline
}  // namespace numora::polynomial_passes
