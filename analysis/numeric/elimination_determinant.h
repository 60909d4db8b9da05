// Determinant by Gaussian elimination, exchanging rows to pivot on the
// largest element of each column. Eliminated elements that are rounding noise
// snap to 0 and then to 1: within 1e-12 for the correlation matrices, whose
// elements are at unit scale, and relative to the terms that cancelled for the
// 64-bit matrices, whose scale is the data's (covariances of data near 1e-7
// are near 1e-14).
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Determinant of A[1..n][1..n] (A only read); 1 for n = 0.
long double DeterminantByElimination(std::int32_t n, const arrayss& A);

// The same on an extended copy of a 64-bit matrix, snapping relative to the
// cancelled terms.
long double DeterminantDouble(std::int32_t n, const arrays& A);

}  // namespace numora
