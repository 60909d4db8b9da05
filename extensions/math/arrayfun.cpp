/*
 * Calls a script function once per element position, taking its arguments from that position in
 * several arrays, and collects the values in an array. The arrays need equal element counts, not
 * equal shapes. One array more than the function has parameters receives the results; otherwise a
 * new one-dimensional array is made.
 */
#include "extensions/math/arrayfun.h"

#include <memory>
#include <new>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/math/function_support.h"

namespace numora::math {

namespace {

constexpr const char16_t* kName = u"math::arrayfun";

}  // namespace

double Arrayfun(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0) return ext::RunError(1, kName, 1, caller);
  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f)) return ext::RunError(2, kName, 2, caller);
  const int32_t p = f.param_code + 1;
  const int32_t arrays = m;  // the arguments after f
  // A function without parameters needs the result array to know how many
  // values to make.
  if ((arrays != p && arrays != p + 1) || arrays == 0) return ext::RunError(2, kName, 3, caller);

  std::unique_ptr<const double*[]> table(new (std::nothrow) const double*[static_cast<size_t>(arrays)]);
  if (!table) return ext::RunError(1, kName, 6, caller);
  int64_t count = 0;
  ext::RealArray result;
  for (int32_t i = 0; i < arrays; ++i) {
    const Operand a = ClassifyOperand(xx[1 + i]);
    if (a.kind != OperandKind::Array) return ext::RunError(1, kName, 4, caller);
    if (i == 0) count = a.array.count;
    if (a.array.count != count) return ext::RunError(1, kName, 5, caller);
    table[i] = a.array.data;
    if (i == p) result = a.array;
  }
  // With p + 1 arrays this is the last one: for one parameter, xx[1] is read and xx[2] is filled
  // and returned.
  double handle = xx[m];
  if (arrays == p) {
    const int32_t sizes[1] = {static_cast<int32_t>(count)};
    if (!CreateArray(TypeIds().array, sizes, caller, handle, result))
      return ext::RunError(1, kName, 6, caller);
  }
  for (int64_t e = 0; e < count; ++e) {
    // The arguments for e are read before its result is stored, so an input can also serve as the
    // result array.
    for (int32_t i = 0; i < p; ++i) f.params[i] = table[i][e];
    result.data[e] = ext::Evaluate(f, f.params);
  }
  return handle;
}

}  // namespace numora::math
