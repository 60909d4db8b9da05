// Sum(A [, k]): the sum of all elements of A as a plain real, or a new
// math::array of the sums along dimension k (counted from 1), A's sizes
// without that dimension (a two-dimensional A stays two-dimensional: 1 x c
// for k = 1, r x 1 for k = 2). Sums run in extended precision.
#pragma once

#include <cstdint>
#include <span>

namespace numora::math {

// The sum of count values, accumulated in extended precision.
double SumAll(const double* data, int64_t count);

// out[...] = the sums of the row-major array with these sizes along the
// dimension `along` (counted from 0); out holds the product of the other
// sizes in their order.
void SumAlong(const double* data, std::span<const int32_t> sizes, int32_t along, double* out);

// Run errors "math::Sum": 1 argument count, 2 no array, 3 more than 16
// dimensions, 4 the result could not be made.
double Sum(int32_t m, double* xx, void* caller);

}  // namespace numora::math
