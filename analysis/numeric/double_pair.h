// 80-bit reals held as two doubles that add up to them exactly.
//
// Reading an 80-bit real from memory is several times dearer than reading a
// double, so an inner loop that reads the same values over and over reads
// them as pairs: the high part is the value rounded to a double, the low part
// the (at most 11-bit) remainder, and their sum in the 80-bit unit is the
// value itself, bit for bit. A value outside the range of doubles, so close to
// 0 that the remainder underflows, infinite or NaN has no such pair; callers
// fall back to reading it whole.
#pragma once

namespace numora {

// hi + lo == x exactly (signed zeros included), or false when x has no pair.
inline bool SplitExactly(long double x, double& hi, double& lo) {
  hi = static_cast<double>(x);
  lo = x == 0 ? hi : static_cast<double>(x - hi);  // -0 + -0 keeps the sign of a zero
  return static_cast<long double>(hi) + lo == x;
}

inline long double Joined(double hi, double lo) { return static_cast<long double>(hi) + lo; }

}  // namespace numora
