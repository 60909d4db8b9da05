/*
 * Adds up an array's elements, either all of them or along one dimension. Sum checks the
 * arguments, decides between a plain number and a new array, and lets SumAll or SumAlong do the
 * arithmetic. SumAlong treats the data as outer blocks of n rows with inner elements each,
 * whatever the number of dimensions.
 */
#include "extensions/math/array_sum.h"

#include <algorithm>
#include <memory>
#include <new>

#include "extensions/common/run_error.h"
#include "extensions/math/extended_sum.h"
#include "extensions/math/function_support.h"
#include "extensions/math/index_checks.h"

namespace numora::math {

double SumAll(const double* data, int64_t count) { return ExtendedSum(data, count); }

// For sizes 2 x 3 x 4 and along = 1, outer is 2, n is 3 and inner is 4, which gives 8 sums of 3
// elements.
void SumAlong(const double* data, std::span<const int32_t> sizes, int32_t along, double* out) {
  int64_t outer = 1, inner = 1;
  for (int32_t d = 0; d < along; ++d) outer *= sizes[d];
  for (size_t d = static_cast<size_t>(along) + 1; d < sizes.size(); ++d) inner *= sizes[d];
  const int64_t n = sizes[along];
  // The elements of one sum lie side by side here, so no row of running sums is needed.
  if (inner == 1) {
    for (int64_t o = 0; o < outer; ++o) out[o] = SumAll(data + o * n, n);
    return;
  }
  // Each sum runs over its own elements from the first to the last, a whole
  // slab of sums at a time so that the data are read in order.
  std::unique_ptr<long double[]> sums(new (std::nothrow) long double[static_cast<size_t>(inner)]);
  for (int64_t o = 0; o < outer; ++o) {
    const double* slab = data + o * n * inner;
    double* target = out + o * inner;
    // Without the buffer each sum is walked on its own with stride inner; the order of additions,
    // and so the result, is the same.
    if (!sums) {
      for (int64_t t = 0; t < inner; ++t) {
        long double s = 0;
        for (int64_t j = 0; j < n; ++j) s += slab[j * inner + t];
        target[t] = static_cast<double>(s);
      }
      continue;
    }
    std::fill_n(sums.get(), inner, 0.0L);
    for (int64_t j = 0; j < n; ++j) {
      const double* row = slab + j * inner;
      for (int64_t t = 0; t < inner; ++t) sums[t] += row[t];
    }
    for (int64_t t = 0; t < inner; ++t) target[t] = static_cast<double>(sums[t]);
  }
}

double Sum(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m != 0 && m != 1) return ext::RunError(1, u"math::Sum", 1, caller);
  const Operand a = ClassifyOperand(xx[0]);
  if (a.kind != OperandKind::Array) return ext::RunError(1, u"math::Sum", 2, caller);
  const ext::RealArray& x = a.array;
  if (x.dims > TVX_MAX_DIMS) return ext::RunError(1, u"math::Sum", 3, caller);
  // Without k the last dimension is summed: a 2 x 3 array gives a 2 x 1 result.
  int64_t k = x.dims;
  if (m == 1) {
    // Anything outside 1 .. dims (NaN included) sums all elements.
    const auto given = TruncateChecked(xx[1], 1, x.dims);
    k = given ? *given : 0;
  }
  // A row, a column or a one-dimensional array gives a plain number whichever k is asked for.
  const bool all =
      k < 1 || k > x.dims || x.dims == 1 || (x.dims == 2 && (x.sizes[0] == 1 || x.sizes[1] == 1));
  if (all) return SumAll(x.data, x.count);

  const auto along = static_cast<int32_t>(k - 1);
  int32_t sizes[TVX_MAX_DIMS];
  int32_t n = 0;
  for (int32_t d = 0; d < x.dims; ++d)
    if (d != along) sizes[n++] = x.sizes[d];
  if (x.dims == 2) {
    sizes[0] = along == 0 ? 1 : x.sizes[0];
    sizes[1] = along == 0 ? x.sizes[1] : 1;
    n = 2;
  }
  double handle = 0;
  ext::RealArray out;
  // The new array may start unfilled because SumAlong writes each of its elements.
  if (!CreateArray(TypeIds().array, {sizes, static_cast<size_t>(n)}, caller, handle, out, Contents::Unfilled))
    return ext::RunError(1, u"math::Sum", 4, caller);
  SumAlong(x.data, SizesOf(x), along, out.data);
  return handle;
}

}  // namespace numora::math
