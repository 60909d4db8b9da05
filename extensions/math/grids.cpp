/*
 * Both script functions check their one-dimensional sources, derive a common shape from the source
 * lengths, and then create, store and fill one array per source. FillGrid does the filling for
 * every axis, and CheckSources supplies the error code for a bad source. Grids are made one at a
 * time, so if a later one fails, the earlier handles are already in their cells.
 */
#include "extensions/math/grids.h"

#include <algorithm>

#include "extensions/common/kernel_api.h"
#include "extensions/common/run_error.h"
#include "extensions/math/function_support.h"

namespace numora::math {

namespace {

constexpr int32_t kMaxGridDims = 15;

// Code 16: a new array is about to go into an argument cell (`cell` null
// before the first one).
void AnnounceStored(void* caller, double* cell, double** arguments) {
  const ext::KernelApi& k = ext::Kernel();
  if (!k.ExMsgWithTavrix) return;
  // The message takes the address of a pointer to the cell, so a local copy of that pointer is
  // needed.
  double* handle = cell;
  k.ExMsgWithTavrix(TVX_MSG_GRID_STORE, caller, &handle, arguments);
}

// The grids' sources: every one an array (2) of one dimension (3).
int32_t CheckSources(const double* xx, int32_t n, ext::RealArray* sources) {
  for (int32_t i = 0; i < n; ++i) {
    const Operand x = ClassifyOperand(xx[i]);
    if (x.kind != OperandKind::Array) return 2;
    if (x.array.dims != 1) return 3;
    sources[i] = x.array;
  }
  return 0;
}

}  // namespace

// The output is written as consecutive runs: each value is repeated inner times, and the whole
// sequence outer times. For sizes 2 x 3, axis 1 has outer 2 and inner 1 and writes v0 v1 v2 v0 v1
// v2; axis 0 has outer 1 and inner 3 and writes v0 v0 v0 v1 v1 v1.
void FillGrid(std::span<const int32_t> sizes, int32_t axis, const double* values, double* out) {
  int64_t outer = 1, inner = 1;
  for (int32_t d = 0; d < axis; ++d) outer *= sizes[d];
  for (size_t d = static_cast<size_t>(axis) + 1; d < sizes.size(); ++d) inner *= sizes[d];
  const int64_t n = sizes[axis];
  for (int64_t o = 0; o < outer; ++o)
    for (int64_t j = 0; j < n; ++j, out += inner) std::fill_n(out, inner, values[j]);
}

double Meshgrid(int32_t m, double* xx, void* caller) {
  constexpr const char16_t* kName = u"math::meshgrid";
  if (ext::RunErrorPending()) return 0;
  if (m != 3) return ext::RunError(1, kName, 1, caller);
  ext::RealArray sources[2];
  if (const int32_t error = CheckSources(xx, 2, sources)) return ext::RunError(1, kName, error, caller);
  // Rows come from the second source and columns from the first, the reverse of the argument
  // order.
  const int32_t sizes[2] = {sources[1].sizes[0], sources[0].sizes[0]};
  AnnounceStored(caller, nullptr, &xx);
  for (int32_t g = 0; g < 2; ++g) {
    double handle = 0;
    ext::RealArray out;
    if (!CreateArray(TypeIds().array, sizes, caller, handle, out)) return ext::RunError(1, kName, 4, caller);
    // The handle goes into its cell before the announcement, which passes that cell's address; the
    // grid's values are filled in afterwards.
    xx[2 + g] = handle;
    AnnounceStored(caller, &xx[2 + g], &xx);
    // X repeats x along each row (axis 1), Y repeats y down each column (axis 0).
    FillGrid(sizes, g == 0 ? 1 : 0, sources[g].data, out.data);
  }
  return xx[0];
}

double Ndgrid(int32_t m, double* xx, void* caller) {
  constexpr const char16_t* kName = u"math::ndgrid";
  if (ext::RunErrorPending()) return 0;
  // There are m + 1 cells, half sources and half targets, so m must be odd: m = 5 gives three of
  // each. The upper limit keeps n within the fixed local arrays.
  if (m <= 2 || m % 2 == 0 || (m + 1) / 2 > kMaxGridDims) return ext::RunError(1, kName, 1, caller);
  const int32_t n = (m + 1) / 2;
  ext::RealArray sources[kMaxGridDims];
  if (const int32_t error = CheckSources(xx, n, sources)) return ext::RunError(1, kName, error, caller);
  int32_t sizes[kMaxGridDims];
  for (int32_t i = 0; i < n; ++i) sizes[i] = sources[i].sizes[0];
  const std::span<const int32_t> shape(sizes, static_cast<size_t>(n));
  AnnounceStored(caller, nullptr, &xx);
  for (int32_t i = 0; i < n; ++i) {
    double handle = 0;
    ext::RealArray out;
    if (!CreateArray(TypeIds().array, shape, caller, handle, out)) return ext::RunError(1, kName, 4, caller);
    xx[n + i] = handle;
    AnnounceStored(caller, &xx[n + i], &xx);
    FillGrid(shape, i, sources[i].data, out.data);
  }
  return xx[0];
}

}  // namespace numora::math
