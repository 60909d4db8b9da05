// The math module's arithmetic operators on objects: + - * / ^ between two
// arrays, an array and a number (either order) or two numbers. The result
// is a new object: a math::matrix when either operand is a matrix, a
// math::array otherwise, a math::rn for two numbers; two two-dimensional
// arrays of which one is a matrix multiply as matrices.
#pragma once

#include <cstdint>

#include "extensions/math/array_kernels.h"
#include "extensions/math/math_objects.h"

namespace numora::math {

// Run-error codes of the operators (level 1, reported under "math::+" ...).
enum OperatorError : int32_t {
  kOperandTypes = 1,       // operands other than array/array, array/number, number/array, number/number
  kTooManyDimensions = 2,  // an array of more than 14 dimensions
  kShapesDiffer = 3,       // also: the inner sizes of a matrix product differ
  kNotCreated = 4,         // the result object could not be made
  kMatrixDivision = 5,     // / or ^ of two two-dimensional arrays of which one is a matrix
};

// The arithmetic of a function of two reals, f(x, y), element by element.
class PairKernels {
 public:
  virtual ~PairKernels() = default;
  virtual double Numbers(double x, double y) const = 0;
  // out[i] = f(a[i], b[i]); out[i] = f(a[i], x); out[i] = f(x, b[i]).
  virtual void Arrays(const double* a, const double* b, double* out, int64_t count) const = 0;
  virtual void ArrayNumber(const double* a, double x, double* out, int64_t count) const = 0;
  virtual void NumberArray(double x, const double* b, double* out, int64_t count) const = 0;
};

// The kernels of an operator (array_kernels.h).
class OperatorKernels final : public PairKernels {
 public:
  explicit OperatorKernels(Operator op) : op_(op) {}
  double Numbers(double x, double y) const override { return Apply(op_, x, y); }
  void Arrays(const double* a, const double* b, double* out, int64_t count) const override {
    ElementWise(op_, a, b, out, count);
  }
  void ArrayNumber(const double* a, double x, double* out, int64_t count) const override {
    ElementWiseArrayNumber(op_, a, x, out, count);
  }
  void NumberArray(double x, const double* b, double* out, int64_t count) const override {
    ElementWiseNumberArray(op_, x, b, out, count);
  }

 private:
  Operator op_;
};

// The type of an array made from two operands: math::matrix when either is a
// matrix, math::array otherwise.
inline int32_t ResultType(const Operand& a, const Operand& b) {
  return a.matrix || b.matrix ? TypeIds().matrix : TypeIds().array;
}

// Whether a new object is announced to the engine (code 15), as a script
// function must; the engine's operators leave that to the engine.
enum class NewObjects { Kept, Announced };

// f(a, b) element by element for two arrays of one shape, an array and a
// number (either order) or two numbers: a new object of `type` (a math::rn
// for two numbers) whose handle goes to *result, and 0; otherwise the error
// code (kOperandTypes, kTooManyDimensions, kShapesDiffer or kNotCreated;
// nothing is reported here).
int32_t ApplyElementWise(const PairKernels& f, const Operand& a, const Operand& b, int32_t type,
                         NewObjects objects, void* caller, double* result);

// The matrix product of two two-dimensional arrays as a new object of
// `type`: 0 with its handle in *result, kShapesDiffer when the inner sizes
// differ, kNotCreated.
int32_t MultiplyMatrices(const ext::RealArray& x, const ext::RealArray& y, int32_t type, NewObjects objects,
                         void* caller, double* result);

// The name a run error of the operator is reported under.
const char16_t* OperatorName(Operator op);

// xx[0] op xx[1]. On success the new object's handle goes to *result and the
// result is 0; otherwise the error code (nothing is reported here).
int32_t ApplyOperator(Operator op, double left, double right, void* caller, double* result);

}  // namespace numora::math
