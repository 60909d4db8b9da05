/*
 * Builds module objects from the reals a script passes in xx, where xx[0 .. m] are the arguments.
 * The array makers share one path: sizes are checked and converted, CreateArray makes the object
 * and hands back its handle and a view of its data, and the data is then filled through that view.
 * Evenly spaced and stepped vectors go through two helpers that first derive the element count.
 * Each entry point returns 0 at once while a run error is pending, so an earlier failure is not
 * followed by new objects.
 */
#include "extensions/math/constructors.h"

#include <algorithm>
#include <string_view>

#include "extensions/common/kernel_api.h"
#include "extensions/common/run_error.h"
#include "extensions/math/function_support.h"
#include "extensions/math/index_checks.h"
#include "extensions/math/number_list.h"
#include "extensions/math/object_limits.h"
#include "extensions/math/spaced_values.h"

namespace numora::math {

namespace {

// Also the length of the stack buffer in ArrayFromSizes, so the two must stay equal.
constexpr int32_t kMaxConstructorDims = TVX_MAX_DIMS;

// The sizes xx[0 .. dims - 1]; false when one does not fit.
bool ReadSizes(const double* xx, int32_t dims, int32_t* sizes) {
  for (int32_t d = 0; d < dims; ++d) {
    const auto size = SizeArgument(xx[d]);
    if (!size) return false;
    sizes[d] = *size;
  }
  return true;
}

// A new array of the type whose sizes are the reals xx[0 .. dims - 1]; 0 when
// they do not fit or it cannot be made.
bool ArrayFromSizes(int32_t type, const double* xx, int32_t dims, void* caller, double& handle,
                    ext::RealArray& out) {
  int32_t sizes[TVX_MAX_DIMS];
  // The dimension count is tested before ReadSizes runs, because ReadSizes writes one entry per
  // dimension into the fixed buffer.
  if (dims < 1 || dims > kMaxConstructorDims || !ReadSizes(xx, dims, sizes)) return false;
  return CreateArray(type, {sizes, static_cast<size_t>(dims)}, caller, handle, out);
}

// Copies the values xx[first .. m] into the array as far as they go.
void FillFromArguments(const double* xx, int32_t first, int32_t m, ext::RealArray& a) {
  // With first = 3 and m = 5 this gives 3 values, xx[3 .. 5]; with first = m + 1 it gives 0. The
  // 64-bit arithmetic keeps the + 1 from overflowing, and surplus arguments beyond a.count are
  // ignored.
  const int64_t given = std::max<int64_t>(0, int64_t{m} - first + 1);
  std::copy_n(xx + first, std::min(given, a.count), a.data);
}

// row, col and linspace: n values from a to b in an object of these sizes
// (-1 stands for n).
double EvenlySpaced(const double* xx, int32_t type, int32_t rows, int32_t cols, void* caller) {
  if (ext::RunErrorPending()) return 0;
  const auto n = SizeArgument(xx[2]);
  if (!n) return 0;
  const int32_t one_dim[1] = {*n};
  const int32_t two_dims[2] = {rows < 0 ? *n : rows, cols < 0 ? *n : cols};
  double handle = 0;
  ext::RealArray out;
  // rows == 0 selects a one-dimensional object; otherwise -1 marks the side that takes n. Row
  // passes (1, -1), so n = 5 gives sizes 1 x 5, while Col's (-1, 1) gives 5 x 1.
  const bool made = rows == 0 ? CreateArray(type, one_dim, caller, handle, out)
                              : CreateArray(type, two_dims, caller, handle, out);
  if (!made) return 0;
  FillEvenlySpaced(xx[0], xx[1], out.count, out.data);
  return handle;
}

// rowx, colx and linspacex: a, a + h, ... towards b.
double Stepped(const double* xx, int32_t type, int32_t rows, int32_t cols, void* caller) {
  if (ext::RunErrorPending()) return 0;
  // The step count comes from the three reals and is bounded by the element limit passed in; no
  // count means no object and a plain 0.
  const auto count = SteppedCount(xx[0], xx[1], xx[2], kMaxObjectElements);
  if (!count) return 0;
  const auto n = static_cast<int32_t>(*count);
  const int32_t one_dim[1] = {n};
  const int32_t two_dims[2] = {rows < 0 ? n : rows, cols < 0 ? n : cols};
  double handle = 0;
  ext::RealArray out;
  const bool made = rows == 0 ? CreateArray(type, one_dim, caller, handle, out)
                              : CreateArray(type, two_dims, caller, handle, out);
  if (!made) return 0;
  FillStepped(xx[0], xx[1], xx[2], out.count, out.data);
  return handle;
}

}  // namespace

double Rn(int32_t, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  const ObjectFactory& f = Factory();
  if (!f.new_data) return 0;
  // The factory takes the type first and then the initial value as raw bits, not as a number
  // converted to an integer.
  int64_t items[2] = {TypeIds().rn, static_cast<int64_t>(ext::RealBits(xx[0]))};
  const int64_t bits = f.new_data(1, items, caller);
  // Only the low 32 bits decide whether an object was made; the upper half may be set even then.
  if (static_cast<uint32_t>(bits) == 0) return 0;
  AnnounceCreated(caller);
  return ext::BitsToReal(static_cast<uint64_t>(bits));
}

double Minus(int32_t, double* xx, void*) {
  if (ext::RunErrorPending()) return 0;
  return -xx[0];
}

double Array(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  double handle = 0;
  ext::RealArray out;
  // Every argument is a size here, hence m + 1 of them: array(2, 3) arrives with m = 1 and makes
  // two dimensions.
  if (!ArrayFromSizes(TypeIds().array, xx, m + 1, caller, handle, out)) return 0;
  return handle;
}

double ArrayInit(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending() || m < 1) return 0;
  const auto dims = TruncateChecked(xx[0], 1, 15);
  // The sizes occupy xx[1 .. dims], so dims may not exceed m, or ArrayFromSizes would read past
  // the arguments.
  if (!dims || *dims > m) return 0;
  const auto n = static_cast<int32_t>(*dims);
  double handle = 0;
  ext::RealArray out;
  if (!ArrayFromSizes(TypeIds().array, xx + 1, n, caller, handle, out)) return 0;
  // For arrayinit(2, 2, 3, 7, 8), m = 4 and n = 2: the sizes are xx[1] and xx[2], and the values 7
  // and 8 start at xx[3].
  FillFromArguments(xx, n + 1, m, out);
  return handle;
}

double ArrayInitNs(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending() || m < 1 || m > kMaxConstructorDims) return 0;
  double handle = 0;
  ext::RealArray out;
  if (!ArrayFromSizes(TypeIds().array, xx, m, caller, handle, out)) return 0;

  const ext::KernelApi& k = ext::Kernel();
  char16_t* buffer = nullptr;
  int32_t lowest = 0, highest = -1;
  const auto index = IndexArgument(xx[m]);
  // The order matters: the index is dereferenced only once it is known to exist, and compared only
  // after GetForStr has set the bounds.
  if (!k.GetForStr || !k.GetForStr(caller, &buffer, &lowest, &highest) || !buffer || !index ||
      *index < lowest || *index > highest)
    return ext::RunError(2, u"math::arrayinitns", 1, caller);
  // highest is inclusive, hence the + 1; an index equal to highest leaves a text of one character.
  const std::u16string_view text(buffer + *index, static_cast<size_t>(highest - *index + 1));
  if (ReadNumberList(text, out.data, out.count).invalid) ext::RunError(2, u"math::arrayinitns", 2, caller);
  return handle;
}

double Matrix(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending() || m < 1) return 0;
  double handle = 0;
  ext::RealArray out;
  if (!ArrayFromSizes(TypeIds().matrix, xx, 2, caller, handle, out)) return 0;
  // The m < 1 test above guarantees both sizes; with m = 1 there are no values, and nothing is
  // copied.
  FillFromArguments(xx, 2, m, out);
  return handle;
}

double Row(int32_t, double* xx, void* caller) { return EvenlySpaced(xx, TypeIds().matrix, 1, -1, caller); }
double Col(int32_t, double* xx, void* caller) { return EvenlySpaced(xx, TypeIds().matrix, -1, 1, caller); }
double Linspace(int32_t, double* xx, void* caller) { return EvenlySpaced(xx, TypeIds().array, 0, 0, caller); }
double RowX(int32_t, double* xx, void* caller) { return Stepped(xx, TypeIds().matrix, 1, -1, caller); }
double ColX(int32_t, double* xx, void* caller) { return Stepped(xx, TypeIds().matrix, -1, 1, caller); }
double LinspaceX(int32_t, double* xx, void* caller) { return Stepped(xx, TypeIds().array, 0, 0, caller); }

}  // namespace numora::math
