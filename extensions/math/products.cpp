/*
 * Provides the script functions for the element-wise product, the matrix product and the
 * two-argument arctangent. Each returns 0 at once while a run error is pending, then classifies
 * its operands and passes them to the shared operator routines, asking for the new object to be
 * announced. A code other than 0 becomes a level 1 run error under the function's own name.
 */
#include "extensions/math/products.h"

#include <cmath>

#include "extensions/common/run_error.h"
#include "extensions/math/operators.h"

namespace numora::math {

namespace {

// Argument order matters in each form: atan2(1, 0) is pi/2 but atan2(0, 1) is 0, so the number has
// to stay on its own side.
class Atan2Kernels final : public PairKernels {
 public:
  double Numbers(double x, double y) const override { return std::atan2(x, y); }
  void Arrays(const double* a, const double* b, double* out, int64_t count) const override {
    for (int64_t i = 0; i < count; ++i) out[i] = std::atan2(a[i], b[i]);
  }
  void ArrayNumber(const double* a, double x, double* out, int64_t count) const override {
    for (int64_t i = 0; i < count; ++i) out[i] = std::atan2(a[i], x);
  }
  void NumberArray(double x, const double* b, double* out, int64_t count) const override {
    for (int64_t i = 0; i < count; ++i) out[i] = std::atan2(x, b[i]);
  }
};

// f(left, right) as a script function: the new object, or 0 after its run error.
double Evaluate(PairFunction f, const char16_t* name, double left, double right, void* caller) {
  double handle = 0;
  const int32_t error = ApplyPair(f, left, right, caller, &handle);
  return error != 0 ? ext::RunError(1, name, error, caller) : handle;
}

}  // namespace

int32_t ApplyPair(PairFunction f, double left, double right, void* caller, double* result) {
  const Operand a = ClassifyOperand(left);
  const Operand b = ClassifyOperand(right);
  // Product multiplies element by element even for two matrices, unlike the * operator; any other
  // value of f means the arctangent.
  if (f == PairFunction::Product)
    return ApplyElementWise(OperatorKernels(Operator::Multiply), a, b, ResultType(a, b),
                            NewObjects::Announced, caller, result);
  return ApplyElementWise(Atan2Kernels(), a, b, ResultType(a, b), NewObjects::Announced, caller, result);
}

double Amul(int32_t, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  return Evaluate(PairFunction::Product, u"math::amul", xx[0], xx[1], caller);
}

double Atan2(int32_t, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  return Evaluate(PairFunction::Atan2, u"math::Atan2", xx[0], xx[1], caller);
}

double Mmul(int32_t, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  const Operand a = ClassifyOperand(xx[0]);
  const Operand b = ClassifyOperand(xx[1]);
  // With a number on either side there is no matrix product to form, so the operands are
  // multiplied element by element, with errors still reported under the name mmul.
  if (a.kind != OperandKind::Array || b.kind != OperandKind::Array)
    return Evaluate(PairFunction::Product, u"math::mmul", xx[0], xx[1], caller);
  // MultiplyMatrices reads two sizes of each operand, so other dimension counts must be turned
  // away first. Two plain arrays of two dimensions do pass and give a matrix product of type
  // math::array.
  if (a.array.dims != 2 || b.array.dims != 2)
    return ext::RunError(1, u"math::mmul", kShapesDiffer, caller);
  double handle = 0;
  const int32_t error =
      MultiplyMatrices(a.array, b.array, ResultType(a, b), NewObjects::Announced, caller, &handle);
  return error != 0 ? ext::RunError(1, u"math::mmul", error, caller) : handle;
}

}  // namespace numora::math
