#include "extensions/math/operators.h"

#include "extensions/math/math_objects.h"

namespace numora::math {
namespace {

// More than 14 dimensions: a header longer than 16 entries.
constexpr int32_t kMaxOperandDims = 14;

bool SameShape(const ext::RealArray& a, const ext::RealArray& b) {
  if (a.dims != b.dims) return false;
  for (int32_t d = 0; d < a.dims; ++d)
    if (a.sizes[d] != b.sizes[d]) return false;
  return true;
}

std::span<const int32_t> Sizes(const ext::RealArray& a) { return {a.sizes, static_cast<size_t>(a.dims)}; }

int32_t TwoArrays(Operator op, const Operand& a, const Operand& b, int32_t type, void* caller,
                  double* result) {
  const ext::RealArray& x = a.array;
  const ext::RealArray& y = b.array;
  const bool matrix_pair = x.dims == 2 && y.dims == 2 && (a.matrix || b.matrix);
  if (matrix_pair && op == Operator::Multiply) {
    if (x.sizes[1] != y.sizes[0]) return kShapesDiffer;
    const int32_t sizes[2] = {x.sizes[0], y.sizes[1]};
    double handle = 0;
    ext::RealArray out;
    if (!NewArray(TypeIds().matrix, sizes, caller, handle, out, Contents::Unfilled)) return kNotCreated;
    MatrixProduct(x.data, y.data, out.data, x.sizes[0], x.sizes[1], y.sizes[1]);
    *result = handle;
    return 0;
  }
  if (matrix_pair && (op == Operator::Divide || op == Operator::Power)) return kMatrixDivision;
  if (x.dims > kMaxOperandDims || y.dims > kMaxOperandDims) return kTooManyDimensions;
  if (!SameShape(x, y)) return kShapesDiffer;
  double handle = 0;
  ext::RealArray out;
  if (!NewArray(type, Sizes(x), caller, handle, out, Contents::Unfilled)) return kNotCreated;
  ElementWise(op, x.data, y.data, out.data, x.count);
  *result = handle;
  return 0;
}

int32_t ArrayAndNumber(Operator op, const Operand& a, const Operand& b, int32_t type, void* caller,
                       double* result) {
  const bool array_first = a.kind == OperandKind::Array;
  const ext::RealArray& x = array_first ? a.array : b.array;
  if (x.dims > kMaxOperandDims) return kTooManyDimensions;
  const double number = array_first ? *b.number : *a.number;
  double handle = 0;
  ext::RealArray out;
  if (!NewArray(type, Sizes(x), caller, handle, out, Contents::Unfilled)) return kNotCreated;
  if (array_first)
    ElementWiseArrayNumber(op, x.data, number, out.data, x.count);
  else
    ElementWiseNumberArray(op, number, x.data, out.data, x.count);
  *result = handle;
  return 0;
}

}  // namespace

const char16_t* OperatorName(Operator op) {
  switch (op) {
    case Operator::Add:
      return u"math::+";
    case Operator::Subtract:
      return u"math::-";
    case Operator::Multiply:
      return u"math::*";
    case Operator::Divide:
      return u"math::/";
    case Operator::Power:
      return u"math::^";
  }
  return u"";
}

int32_t ApplyOperator(Operator op, double left, double right, void* caller, double* result) {
  const Operand a = ClassifyOperand(left);
  const Operand b = ClassifyOperand(right);
  const int32_t type = a.matrix || b.matrix ? TypeIds().matrix : TypeIds().array;
  if (a.kind == OperandKind::Array && b.kind == OperandKind::Array)
    return TwoArrays(op, a, b, type, caller, result);
  if ((a.kind == OperandKind::Array && b.kind == OperandKind::Number) ||
      (a.kind == OperandKind::Number && b.kind == OperandKind::Array))
    return ArrayAndNumber(op, a, b, type, caller, result);
  if (a.kind == OperandKind::Number && b.kind == OperandKind::Number) {
    const double value = Apply(op, *a.number, *b.number);
    double handle = 0;
    double* slot = nullptr;
    if (!NewNumber(caller, handle, slot)) return kNotCreated;
    *slot = value;
    *result = handle;
    return 0;
  }
  return kOperandTypes;
}

}  // namespace numora::math
