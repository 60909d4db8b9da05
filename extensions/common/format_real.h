// Text of a real with n significant digits, in the style of the classic gcvt
// conversion: fixed form while the decimal exponent e of the rounded value
// satisfies -1 <= e <= n - 1, otherwise d.ddd followed by "e", a sign and
// at least three exponent digits; trailing zeros after the point are dropped
// but the point stays ("1.", "0.5", "5.e-002", "1.e+020").
#pragma once

#include <string>

namespace numora::ext {

// n = 1..31 (below 1 counts as 1; 32 or more gives an empty text).
// Infinities and NaN give "inf", "-inf" and "nan".
std::u16string FormatReal(int n, double x);

// The same into a buffer of kFormatRealWSize characters, terminator
// included. A text that would not fit (only possible with more than about 25
// digits) is cut so that the buffer is never overrun.
inline constexpr int kFormatRealWSize = 32;
void FormatRealW(int n, double x, char16_t* out);

}  // namespace numora::ext
