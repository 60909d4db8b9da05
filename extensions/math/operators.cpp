/*
 * Applies arithmetic to classified operands and puts the result in a new object. ApplyOperator
 * chooses between the matrix product and element-wise work; ApplyElementWise takes its arithmetic
 * from a PairKernels object, so other functions of two reals can share its checks and object
 * creation. Failures come back as codes, and reporting them is left to the caller.
 */
#include "extensions/math/operators.h"

#include "extensions/common/run_error.h"
#include "extensions/math/function_support.h"

namespace numora::math {

int32_t ApplyElementWise(const PairKernels& f, const Operand& a, const Operand& b, int32_t type,
                         NewObjects objects, void* caller, double* result) {
  const bool announce = objects == NewObjects::Announced;
  double handle = 0;
  if (a.kind == OperandKind::Number && b.kind == OperandKind::Number) {
    const double value = f.Numbers(*a.number, *b.number);
    double* slot = nullptr;
    if (!NewNumber(caller, handle, slot)) return kNotCreated;
    if (announce) AnnounceCreated(caller);
    *slot = value;
    *result = handle;
    return 0;
  }
  const bool a_array = a.kind == OperandKind::Array;
  const bool b_array = b.kind == OperandKind::Array;
  // An operand of kind Other ends here, so below this point at least one operand is an array and
  // the other is an array or a number.
  if (!(a_array || b_array) || (!a_array && a.kind != OperandKind::Number) ||
      (!b_array && b.kind != OperandKind::Number))
    return kOperandTypes;
  if ((a_array && a.array.dims > kMaxOperandDims) || (b_array && b.array.dims > kMaxOperandDims))
    return kTooManyDimensions;
  if (a_array && b_array && !SameShape(a.array, b.array)) return kShapesDiffer;

  // The result takes its shape from the array operand; with two arrays either would do, as their
  // shapes were just found equal.
  const ext::RealArray& shape = a_array ? a.array : b.array;
  ext::RealArray out;
  // Unfilled is enough because the kernel called below is given the full element count to write.
  if (!NewArray(type, SizesOf(shape), caller, handle, out, Contents::Unfilled)) return kNotCreated;
  if (announce) AnnounceCreated(caller);
  if (a_array && b_array)
    f.Arrays(a.array.data, b.array.data, out.data, shape.count);
  else if (a_array)
    f.ArrayNumber(a.array.data, *b.number, out.data, shape.count);
  else
    f.NumberArray(*a.number, b.array.data, out.data, shape.count);
  *result = handle;
  return 0;
}

int32_t MultiplyMatrices(const ext::RealArray& x, const ext::RealArray& y, int32_t type, NewObjects objects,
                         void* caller, double* result) {
  // Both operands must already be known to have two dimensions, as this reads two sizes of each
  // without checking. A 2 by 3 times a 3 by 4 gives a 2 by 4.
  if (x.sizes[1] != y.sizes[0]) return kShapesDiffer;
  const int32_t sizes[2] = {x.sizes[0], y.sizes[1]};
  double handle = 0;
  ext::RealArray out;
  if (!NewArray(type, sizes, caller, handle, out, Contents::Unfilled)) return kNotCreated;
  if (objects == NewObjects::Announced) AnnounceCreated(caller);
  // A stop asked for meanwhile (the watchdog's) ends the product; its error
  // is pending and ends the run.
  MatrixProduct(x.data, y.data, out.data, x.sizes[0], x.sizes[1], y.sizes[1],
                [] { return ext::RunErrorPending(); });
  *result = handle;
  return 0;
}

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
  // Reached only by a value that is none of the enumerators.
  return u"";
}

int32_t ApplyOperator(Operator op, double left, double right, void* caller, double* result) {
  const Operand a = ClassifyOperand(left);
  const Operand b = ClassifyOperand(right);
  const int32_t type = ResultType(a, b);
  // One matrix is enough: a 2 by 2 matrix times a 2 by 2 array is a matrix product, while two
  // plain arrays multiply element by element. With a matrix of two dimensions and an array of one,
  // the element-wise path finds the shapes different.
  const bool matrix_pair = a.kind == OperandKind::Array && b.kind == OperandKind::Array &&
                           a.array.dims == 2 && b.array.dims == 2 && (a.matrix || b.matrix);
  if (matrix_pair && op == Operator::Multiply)
    return MultiplyMatrices(a.array, b.array, type, NewObjects::Kept, caller, result);
  if (matrix_pair && (op == Operator::Divide || op == Operator::Power)) return kMatrixDivision;
  // Addition and subtraction of a matrix pair also come here, since they work element by element
  // anyway.
  return ApplyElementWise(OperatorKernels(op), a, b, type, NewObjects::Kept, caller, result);
}

}  // namespace numora::math
