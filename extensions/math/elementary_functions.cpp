/*
 * Gives scripts ten element-wise functions that differ only in the kernel selector and the name
 * used in run errors. All go through one helper, which accepts only arrays, creates a result
 * object like the argument and lets ApplyElementary fill it. The argument itself is left
 * unchanged.
 */
#include "extensions/math/elementary_functions.h"

#include "extensions/common/run_error.h"
#include "extensions/math/function_support.h"

namespace numora::math {

namespace {

double Apply(Elementary f, const char16_t* name, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  const Operand a = ClassifyOperand(xx[0]);
  if (a.kind != OperandKind::Array) return ext::RunError(1, name, 1, caller);
  // Checked before anything is created, so an array of too many dimensions costs no allocation.
  if (a.array.dims > kMaxOperandDims) return ext::RunError(1, name, 2, caller);
  double handle = 0;
  ext::RealArray out;
  // The new data may start out unfilled because ApplyElementary below writes all out.count
  // elements; an early return between the two would expose undefined values.
  if (!CreateArray(OwnType(xx[0]), SizesOf(a.array), caller, handle, out, Contents::Unfilled))
    return ext::RunError(1, name, 3, caller);
  ApplyElementary(f, a.array.data, out.data, out.count);
  return handle;
}

}  // namespace

double Sin(int32_t, double* xx, void* caller) { return Apply(Elementary::Sin, u"math::Sin", xx, caller); }
double Cos(int32_t, double* xx, void* caller) { return Apply(Elementary::Cos, u"math::Cos", xx, caller); }
double Tan(int32_t, double* xx, void* caller) { return Apply(Elementary::Tan, u"math::Tan", xx, caller); }
double Asin(int32_t, double* xx, void* caller) { return Apply(Elementary::Asin, u"math::Asin", xx, caller); }
double Acos(int32_t, double* xx, void* caller) { return Apply(Elementary::Acos, u"math::Acos", xx, caller); }
double Atan(int32_t, double* xx, void* caller) { return Apply(Elementary::Atan, u"math::Atan", xx, caller); }
double Sqrt(int32_t, double* xx, void* caller) { return Apply(Elementary::Sqrt, u"math::Sqrt", xx, caller); }
double Exp(int32_t, double* xx, void* caller) { return Apply(Elementary::Exp, u"math::Exp", xx, caller); }
double Ln(int32_t, double* xx, void* caller) { return Apply(Elementary::Ln, u"math::Ln", xx, caller); }
double Lg(int32_t, double* xx, void* caller) { return Apply(Elementary::Lg, u"math::Lg", xx, caller); }

}  // namespace numora::math
