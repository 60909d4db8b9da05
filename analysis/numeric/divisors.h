// Greatest common divisor and least common multiple of a list of integers,
// by trying candidate divisors one at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace numora {

// The smallest positive value m, then m itself or the first of
// trunc(m / 2) + 1, trunc(m / 2), ..., 2 that divides every value; 1 when
// none does. Without a positive value the smallest non-zero magnitude takes
// m's place; 0 when every value is 0.
std::int64_t CommonDivisor(const std::vector<std::int64_t>& values);

// Divides out d = 2, 3, ... (while d - 1 <= the largest magnitude) from the
// values of at least 1, multiplying the result by d for each round that
// divided something while a value was left; then multiplies in every value
// left above 1. Negative values play no part; all zero gives 1. The result
// may be infinite when it overflows.
long double CommonMultiple(std::vector<std::int64_t> values);

}  // namespace numora
