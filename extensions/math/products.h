// Products and other functions of two operands, each an array or a number:
// amul (element by element), mmul (the matrix product of two
// two-dimensional arrays, element by element otherwise) and Atan2. The
// result is a math::matrix when either operand is a matrix, a math::array
// otherwise, a math::rn for two numbers.
#pragma once

#include <cstdint>

#include "extensions/math/operators.h"

namespace numora::math {

enum class PairFunction { Product, Atan2 };

// Run-error codes of amul, mmul and Atan2: those of the operators (for
// mmul, kShapesDiffer also when an operand is not two-dimensional or the
// inner sizes differ).

// f(left, right) element by element; 0 with the new object's handle in
// *result, or the error code.
int32_t ApplyPair(PairFunction f, double left, double right, void* caller, double* result);

double Amul(int32_t m, double* xx, void* caller);
double Mmul(int32_t m, double* xx, void* caller);
double Atan2(int32_t m, double* xx, void* caller);

}  // namespace numora::math
