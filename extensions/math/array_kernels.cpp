#include "extensions/math/array_kernels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "platform/large_blocks.h"

namespace numora::math {

double Apply(Operator op, double a, double b) {
  switch (op) {
    case Operator::Add:
      return a + b;
    case Operator::Subtract:
      return a - b;
    case Operator::Multiply:
      return a * b;
    case Operator::Divide:
      return a / b;
    case Operator::Power:
      return std::pow(a, b);
  }
  return 0;
}

// Each loop is built for the wider vector units too, and the widest the
// processor has is taken when the library is loaded: one addition,
// subtraction, multiplication or division per element gives the same
// result at every width.
#define NUMORA_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))

// One loop per operator so that each one vectorises.
NUMORA_VECTOR_CLONES void ElementWise(Operator op, const double* a, const double* b, double* out,
                                      int64_t count) {
  switch (op) {
    case Operator::Add:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] + b[i];
      return;
    case Operator::Subtract:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] - b[i];
      return;
    case Operator::Multiply:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] * b[i];
      return;
    case Operator::Divide:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] / b[i];
      return;
    case Operator::Power:
      for (int64_t i = 0; i < count; ++i) out[i] = std::pow(a[i], b[i]);
      return;
  }
}

NUMORA_VECTOR_CLONES void ElementWiseArrayNumber(Operator op, const double* a, double x, double* out,
                                                 int64_t count) {
  switch (op) {
    case Operator::Add:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] + x;
      return;
    case Operator::Subtract:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] - x;
      return;
    case Operator::Multiply:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] * x;
      return;
    case Operator::Divide:
      for (int64_t i = 0; i < count; ++i) out[i] = a[i] / x;
      return;
    case Operator::Power:
      for (int64_t i = 0; i < count; ++i) out[i] = std::pow(a[i], x);
      return;
  }
}

NUMORA_VECTOR_CLONES void ElementWiseNumberArray(Operator op, double x, const double* a, double* out,
                                                 int64_t count) {
  switch (op) {
    case Operator::Add:
      for (int64_t i = 0; i < count; ++i) out[i] = x + a[i];
      return;
    case Operator::Subtract:
      for (int64_t i = 0; i < count; ++i) out[i] = x - a[i];
      return;
    case Operator::Multiply:
      for (int64_t i = 0; i < count; ++i) out[i] = x * a[i];
      return;
    case Operator::Divide:
      for (int64_t i = 0; i < count; ++i) out[i] = x / a[i];
      return;
    case Operator::Power:
      for (int64_t i = 0; i < count; ++i) out[i] = std::pow(x, a[i]);
      return;
  }
}

namespace {

// Dot products of row `a_row` with columns j .. j + 3, the columns given as
// rows of bt (stride `inner`). Four independent sums side by side: each is
// still summed from its first term to its last.
inline void FourDots(const double* a_row, const double* bt, int64_t inner, double* out) {
  const double* b0 = bt;
  const double* b1 = bt + inner;
  const double* b2 = bt + 2 * inner;
  const double* b3 = bt + 3 * inner;
  long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  for (int64_t k = 0; k < inner; ++k) {
    const long double x = a_row[k];
    s0 += x * b0[k];
    s1 += x * b1[k];
    s2 += x * b2[k];
    s3 += x * b3[k];
  }
  out[0] = static_cast<double>(s0);
  out[1] = static_cast<double>(s1);
  out[2] = static_cast<double>(s2);
  out[3] = static_cast<double>(s3);
}

}  // namespace

// Multiplications between two questions whether to stop (a few
// milliseconds).
constexpr int64_t kProductStopCheck = int64_t{1} << 22;

bool MatrixProduct(const double* a, const double* b, double* out, int64_t rows, int64_t inner, int64_t cols,
                   const std::function<bool()>& stop) {
  const int64_t row_work = std::max<int64_t>(inner * cols, 1);
  int64_t work = 0;
  // True when the product is to end before row i (the rest set to 0).
  const auto stopped_before = [&](int64_t i) {
    if (!stop || (work += row_work) < kProductStopCheck) return false;
    work = 0;
    if (!stop()) return false;
    std::fill(out + i * cols, out + rows * cols, 0.0);
    return true;
  };
  // B transposed; a large one is a large block, the one of the previous
  // product of that size when there was one.
  std::vector<double, numora::UninitialisedLargeAllocator<double>> bt;
  bool have_bt = true;
  try {
    bt.resize(static_cast<size_t>(inner * cols));
  } catch (const std::bad_alloc&) {
    have_bt = false;
  }
  if (!have_bt) {
    for (int64_t i = 0; i < rows; ++i) {
      if (i > 0 && stopped_before(i)) return false;
      for (int64_t j = 0; j < cols; ++j) {
        long double s = 0;
        for (int64_t k = 0; k < inner; ++k) s += static_cast<long double>(a[i * inner + k]) * b[k * cols + j];
        out[i * cols + j] = static_cast<double>(s);
      }
    }
    return true;
  }
  for (int64_t k = 0; k < inner; ++k)
    for (int64_t j = 0; j < cols; ++j) bt[j * inner + k] = b[k * cols + j];
  for (int64_t i = 0; i < rows; ++i) {
    if (i > 0 && stopped_before(i)) return false;
    const double* a_row = a + i * inner;
    double* out_row = out + i * cols;
    int64_t j = 0;
    for (; j + 4 <= cols; j += 4) FourDots(a_row, bt.data() + j * inner, inner, out_row + j);
    for (; j < cols; ++j) {
      const double* col = bt.data() + j * inner;
      long double s = 0;
      for (int64_t k = 0; k < inner; ++k) s += static_cast<long double>(a_row[k]) * col[k];
      out_row[j] = static_cast<double>(s);
    }
  }
  return true;
}

}  // namespace numora::math
