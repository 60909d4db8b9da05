#include "analysis/numeric/householder_least_squares.h"

#include <algorithm>
#include <cmath>

namespace numora {

namespace {

constexpr long double kNoise = 1e-15L;

}  // namespace

HouseholderLeastSquares::HouseholderLeastSquares(std::vector<long double> columns, std::size_t rows,
                                                 std::int32_t count)
    : size_(std::max<std::int32_t>(count - 1, 0)) {
  const auto column = [&columns, rows](std::int32_t k) {
    return columns.data() + rows * static_cast<std::size_t>(k);
  };
  const std::int32_t size = std::min<std::int32_t>(size_, static_cast<std::int32_t>(rows));
  r_.assign(static_cast<std::size_t>(size_) * size_, 0.0L);
  qty_.assign(size_, 0.0L);
  tail_.assign(size_, 0.0L);
  if (count < 1) return;

  // The reflector of column k goes to every later column (the right-hand
  // side included) as soon as it is formed.
  bool independent = true;
  for (std::int32_t k = 0; k < size; ++k) {
    long double* u = column(k) + k;
    const std::size_t len = rows - k;
    long double above = 0, sigma = 0;
    for (std::int32_t j = 0; j < k; ++j) above += column(k)[j] * column(k)[j];
    for (std::size_t i = 0; i < len; ++i) sigma += u[i] * u[i];
    const long double norm = std::sqrt(sigma), length = std::sqrt(above + sigma);
    const long double alpha = u[0] > 0 ? -norm : norm;
    independent = independent && norm != 0 && norm > kIndependence * length;
    if (independent) independent_ = k + 1;
    for (std::int32_t j = 0; j < k; ++j) r_[static_cast<std::size_t>(j) * size_ + k] = column(k)[j];
    r_[static_cast<std::size_t>(k) * size_ + k] = alpha;
    if (norm == 0) continue;
    const long double beta = 1 / (norm * (norm + std::fabs(u[0])));
    u[0] -= alpha;
    for (std::int32_t j = k + 1; j < count; ++j) {
      long double* w = column(j) + k;
      long double s = 0;
      for (std::size_t i = 0; i < len; ++i) s += u[i] * w[i];
      s *= beta;
      for (std::size_t i = 0; i < len; ++i) w[i] -= s * u[i];
    }
  }

  const long double* b = column(count - 1);
  for (std::int32_t k = 0; k < size; ++k) qty_[k] = b[k];
  long double rest = 0;
  for (std::size_t i = size; i < rows; ++i) rest += b[i] * b[i];
  for (std::int32_t k = size_ - 1; k >= 0; --k) {
    tail_[k] = rest;
    rest += qty_[k] * qty_[k];
  }
  length_ = std::sqrt(rest);
}

std::vector<long double> HouseholderLeastSquares::Solve(std::int32_t k) const {
  std::vector<long double> a(k + 1, 0.0L);
  for (std::int32_t i = k; i >= 0; --i) {
    const long double* row = r_.data() + static_cast<std::size_t>(i) * size_;
    long double s = std::fabs(qty_[i]) < kNoise * length_ ? 0.0L : qty_[i];
    for (std::int32_t j = i + 1; j <= k; ++j) s -= row[j] * a[j];
    a[i] = s / row[i];
  }
  return a;
}

}  // namespace numora
