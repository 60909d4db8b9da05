// Double-double arithmetic: a value held as an unevaluated sum hi + lo of two
// doubles, |lo| at most half an ulp of hi, which carries about 106 bits.
//
// The operations are written once for a plain double and for a vector of
// doubles (Lanes), so a loop over many values runs them several at a time in
// the processor's vector unit, which the 80-bit unit never does. They rely on
// every double operation being rounded on its own: files that use them are
// built with -ffp-contract=off, so no product and sum are fused unasked.
//
// Where the file is compiled for fused multiply-add, the exact product takes
// its error from one fused operation instead of Dekker's splitting; both give
// the same exact error, so results do not depend on the instruction set. The
// definitions sit in a namespace named after the instruction set, so files
// compiled for different sets never share one by mistake.
#pragma once

#include <cstdint>

// How Lanes are passed between functions depends on the instruction set;
// each set has a namespace of its own below, so code built for one never
// calls code built for another with them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace numora::dd {
#if defined(__AVX2__) && defined(__FMA__)
inline namespace avx2_fma {
#else
inline namespace baseline {
#endif

// Four lanes whatever the vector registers' width (two registers where they
// hold two doubles), so that sums over many values are grouped alike, and
// round alike, in every build.
using Lanes = double __attribute__((vector_size(32)));
using LaneMask = std::int64_t __attribute__((vector_size(32)));
constexpr int kLanes = 4;

// v in every lane of a T, and a T read from v[0..lanes) (no alignment
// needed).
template <class T>
T Splat(double v);
template <>
inline double Splat<double>(double v) {
  return v;
}
template <>
inline Lanes Splat<Lanes>(double v) {
  return Lanes{v, v, v, v};
}
template <class T>
T Load(const double* v);
template <>
inline double Load<double>(const double* v) {
  return *v;
}
template <>
inline Lanes Load<Lanes>(const double* v) {
  Lanes l;
  __builtin_memcpy(&l, v, sizeof l);
  return l;
}

// a where the mask is set, else b; |v|; the larger of a and b.
inline double Select(bool m, double a, double b) { return m ? a : b; }
inline Lanes Select(LaneMask m, Lanes a, Lanes b) { return m ? a : b; }
inline double Abs(double v) { return __builtin_fabs(v); }
inline Lanes Abs(Lanes v) { return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(v) & INT64_MAX); }
inline double Max(double a, double b) { return a < b ? b : a; }
inline Lanes Max(Lanes a, Lanes b) { return a < b ? b : a; }

// Whether any lane's mask is set.
inline bool Any(bool m) { return m; }
inline bool Any(LaneMask m) {
  std::int64_t any = 0;
  for (int l = 0; l < kLanes; ++l) any |= m[l];
  return any != 0;
}

// A double-double of either kind.
template <class T>
struct Pair {
  T hi, lo;
};

// a + b = s + e exactly (Knuth).
template <class T>
inline Pair<T> TwoSum(T a, T b) {
  const T s = a + b;
  const T bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b = s + e exactly, for |a| >= |b| or a == 0 (Dekker).
template <class T>
inline Pair<T> FastTwoSum(T a, T b) {
  const T s = a + b;
  return {s, b - (s - a)};
}

// a split into two halves of 26 bits each, a = hi + lo (Veltkamp).
template <class T>
inline Pair<T> Split(T a) {
  const T c = a * 134217729.0;  // 2^27 + 1
  const T hi = c - (c - a);
  return {hi, a - hi};
}

#if defined(__FMA__)
inline double FusedError(double a, double b, double p) { return __builtin_fma(a, b, -p); }
inline Lanes FusedError(Lanes a, Lanes b, Lanes p) { return __builtin_ia32_vfmsubpd256(a, b, p); }
#endif

// a * b = p + e exactly, the factors given split (Dekker; the splits go
// unused where a fused multiply-add gives the error).
template <class T>
inline Pair<T> TwoProduct(T a, Pair<T> as, T b, Pair<T> bs) {
  const T p = a * b;
#if defined(__FMA__)
  (void)as;
  (void)bs;
  return {p, FusedError(a, b, p)};
#else
  return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
#endif
}

template <class T>
inline Pair<T> TwoProduct(T a, T b) {
  return TwoProduct(a, Split(a), b, Split(b));
}

// a * a = p + e exactly.
template <class T>
inline Pair<T> TwoSquare(T a) {
#if defined(__FMA__)
  return TwoProduct(a, Pair<T>{}, a, Pair<T>{});
#else
  const Pair<T> s = Split(a);
  const T p = a * a;
  return {p, ((s.hi * s.hi - p) + 2.0 * (s.hi * s.lo)) + s.lo * s.lo};
#endif
}

// The sum and difference of two double-doubles.
template <class T>
inline Pair<T> Add(Pair<T> a, Pair<T> b) {
  const Pair<T> s = TwoSum(a.hi, b.hi);
  return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

template <class T>
inline Pair<T> Sub(Pair<T> a, Pair<T> b) {
  return Add(a, Pair<T>{-b.hi, -b.lo});
}

// a * b, with b's high part given split (a factor used many times is split
// once).
template <class T>
inline Pair<T> Mul(Pair<T> a, Pair<T> b, Pair<T> b_split) {
  const Pair<T> p = TwoProduct(b.hi, b_split, a.hi, Split(a.hi));
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a * b + c.
template <class T>
inline Pair<T> MulAdd(Pair<T> a, Pair<T> b, Pair<T> b_split, Pair<T> c) {
  const Pair<T> p = TwoProduct(b.hi, b_split, a.hi, Split(a.hi));
  const Pair<T> s = TwoSum(p.hi, c.hi);
  return FastTwoSum(s.hi, s.lo + (p.lo + (a.hi * b.lo + a.lo * b.hi) + c.lo));
}

// The square and the product of double-doubles, left unnormalised (for a
// running sum, which takes the low part as it comes).
template <class T>
inline Pair<T> Square(Pair<T> a) {
  const Pair<T> p = TwoSquare(a.hi);
  return {p.hi, p.lo + 2.0 * (a.hi * a.lo)};
}

template <class T>
inline Pair<T> Product(Pair<T> a, Pair<T> b) {
  const Pair<T> p = TwoProduct(a.hi, b.hi);
  return {p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi)};
}

// A running sum: each term's rounding error is kept in lo, which is folded
// into hi only at the end (hi + lo), so a sum of n terms costs one exact
// addition and one plain one per term; its error stays below about
// n^2 2^-106 of the terms' magnitudes.
template <class T>
struct Accumulator {
  T hi = T{}, lo = T{};
  void Add(Pair<T> v) {
    const Pair<T> s = TwoSum(hi, v.hi);
    hi = s.hi;
    lo += s.lo + v.lo;
  }
};

}  // namespace avx2_fma or baseline
}  // namespace numora::dd

#pragma GCC diagnostic pop
