/*
 * Gives an existing array new sizes by rewriting its header once the arguments have passed their
 * checks. Each error return comes before SetHeader, so a refused call leaves the array as it was.
 * The value returned is the handle passed in, not a new object.
 */
#include "extensions/math/reshape.h"

#include <cmath>

#include "extensions/common/run_error.h"
#include "extensions/math/function_support.h"
#include "extensions/math/index_checks.h"

namespace numora::math {

namespace {

constexpr const char16_t* kName = u"math::reshape";

// Slot 0 takes the dimension count plus 2 and the sizes start at slot 2: for 2 x 3, slot 0 becomes
// 4 and slots 2 and 3 become 2 and 3.
void SetHeader(ext::RealArray& a, const int32_t* sizes, int32_t dims) {
  a.header[0] = dims + 2;
  for (int32_t d = 0; d < dims; ++d) a.header[2 + d] = sizes[d];
}

}  // namespace

double Reshape(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0) return ext::RunError(1, kName, 1, caller);
  const Operand a = ClassifyOperand(xx[0]);
  if (a.kind != OperandKind::Array) return ext::RunError(1, kName, 2, caller);
  ext::RealArray x = a.array;

  if (m == 0) {
    if (x.dims > 2) return ext::RunError(1, kName, 1, caller);
    if (x.dims == 2) {
      const int32_t all[1] = {static_cast<int32_t>(x.count)};
      SetHeader(x, all, 1);
    }
    return xx[0];
  }
  const bool two_sizes = m == 2;
  if (!two_sizes && m != x.dims) return ext::RunError(1, kName, 1, caller);
  if (two_sizes && x.dims > 2) return ext::RunError(1, kName, 1, caller);

  // Sizes below 1 (NaN included) first, then the product; a size beyond
  // the element cap can never multiply to the count.
  int32_t sizes[TVX_MAX_DIMS];
  bool too_large = false;
  for (int32_t d = 0; d < m; ++d) {
    const double t = std::trunc(xx[1 + d]);
    if (!(t >= 1)) return ext::RunError(1, kName, 3, caller);
    if (t > static_cast<double>(kMaxElementCount)) {
      // The loop goes on so that a later size below 1 still gives error 3; the flag then forces
      // error 4 even if the substituted 1 makes the product match.
      too_large = true;
      sizes[d] = 1;
    } else {
      sizes[d] = static_cast<int32_t>(t);
    }
  }
  const auto count = ElementCount(std::span<const int32_t>(sizes, static_cast<size_t>(m)));
  if (too_large || !count || *count != x.count) return ext::RunError(1, kName, 4, caller);
  SetHeader(x, sizes, m);
  return xx[0];
}

}  // namespace numora::math
