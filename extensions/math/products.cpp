#include "extensions/math/products.h"

#include <cmath>

#include "extensions/common/run_error.h"
#include "extensions/math/array_kernels.h"
#include "extensions/math/function_support.h"

namespace numora::math {

namespace {

constexpr int32_t kMaxOperandDims = 14;

double Pair(PairFunction f, double a, double b) {
  return f == PairFunction::Product ? a * b : std::atan2(a, b);
}

void PairArrays(PairFunction f, const double* a, const double* b, double* out, int64_t n) {
  if (f == PairFunction::Product) {
    ElementWise(Operator::Multiply, a, b, out, n);
    return;
  }
  for (int64_t i = 0; i < n; ++i) out[i] = std::atan2(a[i], b[i]);
}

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
  const int32_t type = a.matrix || b.matrix ? TypeIds().matrix : TypeIds().array;
  double handle = 0;
  ext::RealArray out;
  if (a.kind == OperandKind::Array && b.kind == OperandKind::Array) {
    if (a.array.dims > kMaxOperandDims || b.array.dims > kMaxOperandDims) return kPairTooManyDimensions;
    if (!SameShape(a.array, b.array)) return kPairShapesDiffer;
    if (!CreateArray(type, SizesOf(a.array), caller, handle, out, Contents::Unfilled)) return kPairNotCreated;
    PairArrays(f, a.array.data, b.array.data, out.data, out.count);
  } else if (a.kind == OperandKind::Array && b.kind == OperandKind::Number) {
    if (a.array.dims > kMaxOperandDims) return kPairTooManyDimensions;
    if (!CreateArray(type, SizesOf(a.array), caller, handle, out, Contents::Unfilled)) return kPairNotCreated;
    const double x = *b.number;
    if (f == PairFunction::Product)
      ElementWiseArrayNumber(Operator::Multiply, a.array.data, x, out.data, out.count);
    else
      for (int64_t i = 0; i < out.count; ++i) out.data[i] = std::atan2(a.array.data[i], x);
  } else if (a.kind == OperandKind::Number && b.kind == OperandKind::Array) {
    if (b.array.dims > kMaxOperandDims) return kPairTooManyDimensions;
    if (!CreateArray(type, SizesOf(b.array), caller, handle, out, Contents::Unfilled)) return kPairNotCreated;
    const double y = *a.number;
    if (f == PairFunction::Product)
      ElementWiseNumberArray(Operator::Multiply, y, b.array.data, out.data, out.count);
    else
      for (int64_t i = 0; i < out.count; ++i) out.data[i] = std::atan2(y, b.array.data[i]);
  } else if (a.kind == OperandKind::Number && b.kind == OperandKind::Number) {
    const double value = Pair(f, *a.number, *b.number);
    double* slot = nullptr;
    if (!NewNumber(caller, handle, slot)) return kPairNotCreated;
    AnnounceCreated(caller);
    *slot = value;
  } else {
    return kPairOperandTypes;
  }
  *result = handle;
  return 0;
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
  if (a.kind != OperandKind::Array || b.kind != OperandKind::Array)
    return Evaluate(PairFunction::Product, u"math::mmul", xx[0], xx[1], caller);
  const ext::RealArray& x = a.array;
  const ext::RealArray& y = b.array;
  if (x.dims != 2 || y.dims != 2 || x.sizes[1] != y.sizes[0])
    return ext::RunError(1, u"math::mmul", kPairShapesDiffer, caller);
  const int32_t type = a.matrix || b.matrix ? TypeIds().matrix : TypeIds().array;
  const int32_t sizes[2] = {x.sizes[0], y.sizes[1]};
  double handle = 0;
  ext::RealArray out;
  if (!CreateArray(type, sizes, caller, handle, out, Contents::Unfilled))
    return ext::RunError(1, u"math::mmul", kPairNotCreated, caller);
  MatrixProduct(x.data, y.data, out.data, x.sizes[0], x.sizes[1], y.sizes[1]);
  return handle;
}

}  // namespace numora::math
