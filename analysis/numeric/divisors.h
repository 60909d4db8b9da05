// Greatest common divisor and least common multiple of a list of 32-bit
// integers (the cells of the statistics menu's two commands).
#pragma once

#include <cstdint>
#include <vector>

namespace numora {

// The greatest common divisor of the magnitudes (Euclid): the largest number
// that divides every value; 0 when every value is 0.
std::int64_t CommonDivisor(const std::vector<std::int32_t>& values);

// The least common multiple of the positive values as an 80-bit real, 1 when
// there is none; zero and negative values play no part. It is the product of
// the multiple's prime factors taken in ascending order, each as often as it
// divides the multiple, rounded after every multiplication, so a multiple
// beyond 2^64 carries the rounding of that product; infinite when it
// overflows.
long double CommonMultiple(const std::vector<std::int32_t>& values);

}  // namespace numora
