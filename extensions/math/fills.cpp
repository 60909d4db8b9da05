/*
 * Five script functions share one route: each passes its kind and its error name to Fill, which
 * either refills the array it is handed or creates a matrix, and then leaves the values to
 * FillByKind. The argument m is one less than the number of cells in xx, so m = 0 means a single
 * array argument and m = 1 means rows and columns. The random kinds draw from the generators in
 * ext, so each filled element moves their state on.
 */
#include "extensions/math/fills.h"

#include <algorithm>

#include "extensions/common/lcg.h"
#include "extensions/common/run_error.h"
#include "extensions/math/function_support.h"

namespace numora::math {

void FillByKind(FillKind kind, double* data, int64_t count, int64_t rows, int64_t cols) {
  switch (kind) {
    case FillKind::Zeros:
      std::fill_n(data, count, 0.0);
      return;
    case FillKind::Ones:
      std::fill_n(data, count, 1.0);
      return;
    case FillKind::Identity: {
      // A zero cols makes n zero, so the division below never runs with it.
      const int64_t n = std::min(count, rows * cols);
      // With cols = 3, i = 4 is row 1, column 1 and gets 1; i = 5 is row 1, column 2 and gets 0.
      for (int64_t i = 0; i < n; ++i) data[i] = i / cols == i % cols ? 1.0 : 0.0;
      return;
    }
    case FillKind::Uniform:
      for (int64_t i = 0; i < count; ++i) data[i] = ext::LcgUniform();
      return;
    case FillKind::Normal:
      for (int64_t i = 0; i < count; ++i) data[i] = ext::LcgNormal(0, 1);
      return;
  }
}

namespace {

enum FillError : int32_t { kNoArray = 1, kNotCreated = 3, kArgumentCount = 4 };

double Fill(FillKind kind, const char16_t* name, int32_t m, double* xx, void* caller) {
  // An error already pending wins: nothing is filled or created, and it is not replaced by a new
  // one.
  if (ext::RunErrorPending()) return 0;
  if (m == 0) {
    const Operand a = ClassifyOperand(xx[0]);
    if (a.kind != OperandKind::Array) return ext::RunError(1, name, kNoArray, caller);
    const ext::RealArray& x = a.array;
    // The identity pattern needs rows and columns: only a two-dimensional array has them.
    if (kind == FillKind::Identity && x.dims != 2) return ext::RunError(1, name, kNoArray, caller);
    // Only the identity pattern reads rows and cols, so zeros do for arrays of other dimensions.
    FillByKind(kind, x.data, x.count, x.dims == 2 ? x.sizes[0] : 0, x.dims == 2 ? x.sizes[1] : 0);
    return xx[0];
  }
  if (m != 1) return ext::RunError(1, name, kArgumentCount, caller);
  const auto rows = SizeArgument(xx[0]);
  const auto cols = SizeArgument(xx[1]);
  double handle = 0;
  ext::RealArray out;
  if (!rows || !cols) return ext::RunError(1, name, kNotCreated, caller);
  const int32_t sizes[2] = {*rows, *cols};
  if (!CreateArray(TypeIds().matrix, sizes, caller, handle, out))
    return ext::RunError(1, name, kNotCreated, caller);
  FillByKind(kind, out.data, out.count, *rows, *cols);
  return handle;
}

}  // namespace

double Zeros(int32_t m, double* xx, void* caller) {
  return Fill(FillKind::Zeros, u"math::zeros", m, xx, caller);
}
double Ones(int32_t m, double* xx, void* caller) {
  return Fill(FillKind::Ones, u"math::ones", m, xx, caller);
}
double Eye(int32_t m, double* xx, void* caller) {
  return Fill(FillKind::Identity, u"math::eye", m, xx, caller);
}
double Rand(int32_t m, double* xx, void* caller) {
  return Fill(FillKind::Uniform, u"math::rand", m, xx, caller);
}
double Randn(int32_t m, double* xx, void* caller) {
  return Fill(FillKind::Normal, u"math::randn", m, xx, caller);
}

}  // namespace numora::math
