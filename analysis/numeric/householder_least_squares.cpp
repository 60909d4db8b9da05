#include "analysis/numeric/householder_least_squares.h"

#include <algorithm>
#include <cmath>

namespace numora {

namespace {

constexpr long double kNoise = 1e-15L;

// Sum of a[i] * b[i], i < n, in four interleaved chains.
long double Dot(const long double* a, const long double* b, std::size_t n) {
  long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[i];
    s1 += a[i + 1] * b[i + 1];
    s2 += a[i + 2] * b[i + 2];
    s3 += a[i + 3] * b[i + 3];
  }
  for (; i < n; ++i) s0 += a[i] * b[i];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace

HouseholderLeastSquares::HouseholderLeastSquares(std::int32_t count)
    : count_(std::max<std::int32_t>(count, 1)), t_(static_cast<std::size_t>(count_) * count_, 0.0L) {}

void HouseholderLeastSquares::AddRows(long double* block, std::size_t stride, std::size_t rows) {
  if (rows == 0) return;
  const auto column = [block, stride](std::int32_t j) { return block + stride * static_cast<std::size_t>(j); };
  // Column k of the stack [T; block] has, below the diagonal, only the
  // block's column k: the reflector works on T[k][k] and that column.
  for (std::int32_t k = 0; k < count_; ++k) {
    long double* v = column(k);
    const long double top = T(k, k);
    const long double sigma = Dot(v, v, rows);
    if (sigma == 0) continue;  // nothing below the diagonal to fold in
    const long double norm = std::sqrt(top * top + sigma);
    const long double alpha = top > 0 ? -norm : norm;
    const long double head = top - alpha;  // the reflector is (head, v)
    const long double beta = 1 / (norm * (norm + std::fabs(top)));
    T(k, k) = alpha;
    for (std::int32_t j = k + 1; j < count_; ++j) {
      long double* w = column(j);
      const long double s = (head * T(k, j) + Dot(v, w, rows)) * beta;
      T(k, j) -= s * head;
      for (std::size_t i = 0; i < rows; ++i) w[i] -= s * v[i];
    }
  }
}

std::int32_t HouseholderLeastSquares::Independent() const {
  for (std::int32_t k = 0; k + 1 < count_; ++k) {
    long double length = 0;
    for (std::int32_t j = 0; j <= k; ++j) length += T(j, k) * T(j, k);
    length = std::sqrt(length);
    if (!(T(k, k) != 0 && std::fabs(T(k, k)) > kIndependence * length)) return k;
  }
  return count_ - 1;
}

long double HouseholderLeastSquares::Residual(std::int32_t k) const {
  const std::int32_t last = count_ - 1;
  long double rest = T(last, last) * T(last, last);
  for (std::int32_t j = last - 1; j > k; --j) rest += T(j, last) * T(j, last);
  return rest;
}

std::vector<long double> HouseholderLeastSquares::Solve(std::int32_t k) const {
  const std::int32_t last = count_ - 1;
  const long double length = std::sqrt(Residual(-1));
  std::vector<long double> a(k + 1, 0.0L);
  for (std::int32_t i = k; i >= 0; --i) {
    long double s = std::fabs(T(i, last)) < kNoise * length ? 0.0L : T(i, last);
    for (std::int32_t j = i + 1; j <= k; ++j) s -= T(i, j) * a[j];
    a[i] = s / T(i, i);
  }
  return a;
}

}  // namespace numora
