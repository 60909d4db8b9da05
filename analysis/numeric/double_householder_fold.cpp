#include "analysis/numeric/double_householder_fold.h"

#include <algorithm>
#include <cmath>

namespace numora {

namespace {

// Sum of a[i] * b[i], i < n, in eight interleaved chains (which the
// compiler keeps in vector registers).
double Dot(const double* __restrict a, const double* __restrict b, std::size_t n) {
  double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    for (std::size_t l = 0; l < 8; ++l) s[l] += a[i + l] * b[i + l];
  for (; i < n; ++i) s[0] += a[i] * b[i];
  return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

}  // namespace

DoubleHouseholderFold::DoubleHouseholderFold(std::int32_t count)
    : count_(std::max<std::int32_t>(count, 1)), t_(static_cast<std::size_t>(count_) * count_, 0.0) {}

void DoubleHouseholderFold::AddRows(double* block, std::size_t stride, std::size_t rows) {
  if (rows == 0) return;
  // Column k of the stack [T; block] has, below the diagonal, only the
  // block's column k: the reflector works on T[k][k] and that column.
  for (std::int32_t k = 0; k < count_; ++k) {
    double* __restrict v = block + stride * static_cast<std::size_t>(k);
    const double top = T(k, k);
    const double sigma = Dot(v, v, rows);
    if (sigma == 0) continue;
    const double norm = std::sqrt(top * top + sigma);
    const double alpha = top > 0 ? -norm : norm;
    const double head = top - alpha;
    const double beta = 1 / (norm * (norm + std::fabs(top)));
    T(k, k) = alpha;
    for (std::int32_t j = k + 1; j < count_; ++j) {
      double* __restrict w = block + stride * static_cast<std::size_t>(j);
      const double s = (head * T(k, j) + Dot(v, w, rows)) * beta;
      T(k, j) -= s * head;
      for (std::size_t i = 0; i < rows; ++i) w[i] -= s * v[i];
    }
  }
}

}  // namespace numora
