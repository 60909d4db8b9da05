// The math module's constructors: a boxed number (rn), arrays of given sizes
// (array, arrayinit, arrayinitns), matrices (matrix), evenly spaced and
// stepped vectors (row, col, linspace; rowx, colx, linspacex), and minus.
// They return the new object's handle as the bits of a real, and 0 without a
// report when their arguments do not fit or the object cannot be made
// (arrayinitns reports a bad string).
#pragma once

#include <cstdint>

namespace numora::math {

double Rn(int32_t m, double* xx, void* caller);
double Minus(int32_t m, double* xx, void* caller);
double Array(int32_t m, double* xx, void* caller);
double ArrayInit(int32_t m, double* xx, void* caller);
double ArrayInitNs(int32_t m, double* xx, void* caller);
double Matrix(int32_t m, double* xx, void* caller);
double Row(int32_t m, double* xx, void* caller);
double Col(int32_t m, double* xx, void* caller);
double RowX(int32_t m, double* xx, void* caller);
double ColX(int32_t m, double* xx, void* caller);
double Linspace(int32_t m, double* xx, void* caller);
double LinspaceX(int32_t m, double* xx, void* caller);

}  // namespace numora::math
