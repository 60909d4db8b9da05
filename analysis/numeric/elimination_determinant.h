// Determinant by Gaussian elimination with row exchanges, snapping the
// eliminated elements that land within 1e-12 of 0 or of 1.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Determinant of A[1..n][1..n] (A only read); 1 for n = 0.
long double DeterminantByElimination(std::int32_t n, const arrayss& A);

// The same on an extended copy of a 64-bit matrix.
long double DeterminantDouble(std::int32_t n, const arrays& A);

}  // namespace numora
