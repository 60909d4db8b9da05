// The element-wise functions' loops: SLEEF's vector functions of 1-ulp
// accuracy (sqrt correctly rounded), eight, four or two elements at a time as
// the processor allows, chosen once at run time. Arguments a vector function
// does not cover (zeros, subnormals, infinities, NaN, and exp's beyond 709 in
// magnitude) are handed to the C library one by one.
#pragma once

#include <cstdint>

namespace numora::math {

enum class Elementary { Sin, Cos, Tan, Asin, Acos, Atan, Sqrt, Exp, Ln, Lg };

// out[i] = f(in[i]); out may be in.
void ApplyElementary(Elementary f, const double* in, double* out, int64_t count);

}  // namespace numora::math
