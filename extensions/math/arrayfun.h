// arrayfun(f, A1 .. Ap [, R]): applies the user's script function f of p
// parameters to the corresponding elements of the arrays A1 .. Ap (the same
// element count, any shapes) in storage order, and writes the values into R
// or into a new one-dimensional math::array, which it returns. Run errors
// "math::arrayfun": 1 no argument; level 2: 2 f is no real function, 3 the
// number of arrays is neither p nor p + 1; 4 an argument is no array, 5 the
// element counts differ, 6 the result or the work table could not be had.
#pragma once

#include <cstdint>

namespace numora::math {

double Arrayfun(int32_t m, double* xx, void* caller);

}  // namespace numora::math
