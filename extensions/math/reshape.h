// reshape(A [, sizes]): changes A's sizes in place (the data do not move)
// and returns A. Without sizes a two-dimensional A becomes one-dimensional;
// with two sizes an A of at most two dimensions becomes rows x columns; with
// one size per dimension the sizes are replaced. Run errors "math::reshape":
// 1 argument count or dimensions, 2 no array, 3 a size below 1, 4 the sizes
// do not multiply to the element count.
#pragma once

#include <cstdint>

namespace numora::math {

double Reshape(int32_t m, double* xx, void* caller);

}  // namespace numora::math
