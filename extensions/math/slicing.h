// Parts of two-dimensional arrays: subg reads a row, a column, an element,
// a range of rows or columns or a block into a new object (or copies the
// array, or makes one of its shape filled by kind); subs writes such a part
// from another array; copyarray copies whole arrays or runs of elements.
// Element access hands two-dimensional reads and writes with negative or
// extra indices to subg and subs with the same arguments.
#pragma once

#include <cstdint>

namespace numora::math {

// subg(A [, kind | i, j [, k [, l]]]): run errors "math::subg" 1 (argument
// count), 2 (no array), 3 (not two-dimensional), 4 (unknown fill kind),
// 5 (indices outside the array).
double Subg(int32_t m, double* xx, void* caller);
// subs(A [, indices], B): returns A; run errors "math::subs" 1 (argument
// count), 2 (A or B no array), 3 (A not two-dimensional), 4 (B does not fit
// the part), 5 (indices outside A).
double Subs(int32_t m, double* xx, void* caller);
// copyarray(A, B) or copyarray(A, i, B, j, n): returns A; run errors
// "math::copyarray" 1 (argument count), 2 (no array), 3 (counts or ranges).
double CopyArray(int32_t m, double* xx, void* caller);

}  // namespace numora::math
