// The math module's arithmetic operators on objects: + - * / ^ between two
// arrays, an array and a number (either order) or two numbers. The result
// is a new object: a math::matrix when either operand is a matrix, a
// math::array otherwise, a math::rn for two numbers; two two-dimensional
// arrays of which one is a matrix multiply as matrices.
#pragma once

#include <cstdint>

#include "extensions/math/array_kernels.h"

namespace numora::math {

// Run-error codes of the operators (level 1, reported under "math::+" ...).
enum OperatorError : int32_t {
  kOperandTypes = 1,       // operands other than array/array, array/number, number/array, number/number
  kTooManyDimensions = 2,  // an array of more than 14 dimensions
  kShapesDiffer = 3,       // also: the inner sizes of a matrix product differ
  kNotCreated = 4,         // the result object could not be made
  kMatrixDivision = 5,     // / or ^ of two two-dimensional arrays of which one is a matrix
};

// The name a run error of the operator is reported under.
const char16_t* OperatorName(Operator op);

// xx[0] op xx[1]. On success the new object's handle goes to *result and the
// result is 0; otherwise the error code (nothing is reported here).
int32_t ApplyOperator(Operator op, double left, double right, void* caller, double* result);

}  // namespace numora::math
