#include "analysis/numeric/polynomial_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/numeric/householder_least_squares.h"
#include "analysis/numeric/regression_kernels.h"
#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

// A value within this fraction of the terms that made it is rounding noise.
constexpr long double kSnapTolerance = 1e-15L;

// Turning the coefficients of t into those of x may cancel up to this factor
// (ten of the nineteen digits of an 80-bit real); a coefficient that cancels
// more is not known to the digits a report shows.
constexpr long double kAmplification = 1e10L;

// Rows folded into the factorisation at a time (a block stays in cache).
constexpr std::int32_t kBlockRows = 128;

// The number of distinct values in [first, last), counted up to `limit`.
std::int32_t DistinctCountUpTo(const long double* first, const long double* last, std::int32_t limit) {
  std::vector<long double> seen;
  for (const long double* it = first; it != last; ++it) {
    const long double x = *it;
    if (std::find(seen.begin(), seen.end(), x) != seen.end()) continue;
    seen.push_back(x);
    if (static_cast<std::int32_t>(seen.size()) >= limit) break;
  }
  return static_cast<std::int32_t>(seen.size());
}

}  // namespace

PolynomialFit::PolynomialFit(std::int32_t n, const arraydd& X, const arraydd& Y, std::int32_t top)
    : n_(std::max<std::int32_t>(n, 0)), x_(n_ > 0 ? X.data() + 1 : nullptr), y_(n_ > 0 ? Y.data() + 1 : nullptr) {
  if (n_ == 0) return;

  const auto [lo, hi] = std::minmax_element(x_, x_ + n_);
  centre_ = *lo / 2 + *hi / 2;
  half_width_ = *hi / 2 - *lo / 2;
  if (half_width_ == 0) half_width_ = 1;

  top_ = std::clamp<std::int32_t>(top, 0, DistinctCountUpTo(x_, x_ + n_, top + 1) - 1);
  // The rows (t^0, .., t^top, y) in blocks, held column by column.
  const std::int32_t count = top_ + 2;
  qr_.emplace(count);
  std::vector<long double> block(static_cast<std::size_t>(kBlockRows) * count), t(kBlockRows);
  for (std::int32_t first = 0; first < n_; first += kBlockRows) {
    const std::int32_t rows = std::min(kBlockRows, n_ - first);
    for (std::int32_t i = 0; i < rows; ++i) t[i] = Scaled(first + i);
    PowerColumns(t.data(), rows, 0, top_, block.data(), kBlockRows);
    std::copy_n(y_ + first, rows, block.begin() + static_cast<std::size_t>(kBlockRows) * (top_ + 1));
    qr_->AddRows(block.data(), kBlockRows, rows);
  }
  determined_ = std::max<std::int32_t>(qr_->Independent() - 1, 0);
}

long double PolynomialFit::Sse(std::int32_t d) const {
  return qr_ ? qr_->Residual(std::clamp(d, 0, top_)) : 0.0L;
}

std::vector<long double> PolynomialFit::PowerCoefficients(const std::vector<long double>& a) const {
  // Nested multiplication by t = x / w - c / w from the highest coefficient
  // down, carrying beside each coefficient the sum of the magnitudes of its
  // contributions (the scale against which it is snapped).
  const std::int32_t d = static_cast<std::int32_t>(a.size()) - 1;
  const long double inv = 1 / half_width_, shift = centre_ / half_width_;
  std::vector<long double> p(d + 1, 0.0L), m(d + 1, 0.0L);
  p[0] = a[d];
  m[0] = std::fabs(a[d]);
  for (std::int32_t k = d - 1, len = 1; k >= 0; --k, ++len) {
    for (std::int32_t j = len; j >= 1; --j) {
      p[j] = p[j - 1] * inv - p[j] * shift;
      m[j] = m[j - 1] * std::fabs(inv) + m[j] * std::fabs(shift);
    }
    p[0] = a[k] - p[0] * shift;
    m[0] = std::fabs(a[k]) + m[0] * std::fabs(shift);
  }
  bool contributions = false;  // some a[k], k >= j, is not 0
  for (std::int32_t j = d; j >= 0; --j) {
    contributions = contributions || a[j] != 0;
    if (!std::isfinite(p[j]) || !std::isfinite(m[j])) return {};
    // A coefficient below the range of the reals is lost, not 0.
    if (contributions && m[j] < std::numeric_limits<long double>::min() / kSnapTolerance) return {};
    p[j] = SnapRelative(p[j], m[j], kSnapTolerance);
    if (p[j] != 0 && m[j] > kAmplification * std::fabs(p[j])) return {};
  }
  return p;
}

bool PolynomialFit::Fit(std::int32_t d, arraydd& R, arraydd* fitted) const {
  if (d < 0 || d > determined_ || n_ == 0) return false;
  const std::vector<long double> a = qr_->Solve(d);
  const std::vector<long double> b = PowerCoefficients(a);
  if (b.empty()) return false;

  long double ymean = 0;
  for (std::int32_t i = 0; i < n_; ++i) ymean += y_[i];
  ymean /= n_;

  // One pass: each fitted value (from the scaled powers), then its terms of
  // the sums.
  long double* out = nullptr;
  if (fitted) {
    if (fitted->size() < static_cast<std::size_t>(n_ + 1)) fitted->resize(n_ + 1, 0.0L);
    out = fitted->data() + 1;
  }
  long double sse = 0, ssr = 0, sst = 0, syf = 0, sff = 0;
  for (std::int32_t i = 0; i < n_; ++i) {
    const long double t = Scaled(i);
    long double f = a[d], scale = std::fabs(a[d]);
    for (std::int32_t k = d - 1; k >= 0; --k) {
      f = f * t + a[k];
      scale = scale * std::fabs(t) + std::fabs(a[k]);
    }
    f = SnapRelative(f, scale, kSnapTolerance);
    if (out) out[i] = f;
    const long double y = y_[i];
    const long double e = SnapRelative(y - f, std::max(std::fabs(y), std::fabs(f)), kSnapTolerance);
    const long double g = SnapRelative(y - ymean, std::max(std::fabs(y), std::fabs(ymean)), kSnapTolerance);
    const long double h = SnapRelative(f - ymean, std::max(std::fabs(f), std::fabs(ymean)), kSnapTolerance);
    sse += e * e;
    ssr += h * h;
    sst += g * g;
    syf += g * h;
    sff += h * h;
  }

  if (R.size() < static_cast<std::size_t>(d + 10)) R.resize(d + 10, 0.0L);
  for (std::int32_t j = 0; j <= d; ++j) R[j] = b[j];
  R[d + kRegSse] = sse;
  R[d + kRegSsr] = ssr;
  R[d + kRegSst] = sst;
  R[d + kRegSseAgain] = sse;
  R[d + kRegSsrPlusSse] = ssr + sse;
  R[d + kRegMultipleR] = ssr + sse != 0 ? std::sqrt(ssr / (ssr + sse)) : 0.0L;
  R[d + kRegCorrelation] = sst * sff != 0 ? syf / std::sqrt(sst * sff) : 0.0L;
  R[d + kRegZero] = 0;
  R[d + kRegDeviation] = d - 2 > 0 ? std::sqrt(sse / (d - 2)) : sse;
  return true;
}

void PowerColumns(const long double* t, std::int32_t rows, std::int32_t lowest, std::int32_t highest,
                  long double* block, std::size_t stride) {
  if (lowest == 0) std::fill_n(block, rows, 1.0L);
  for (std::int32_t k = std::max<std::int32_t>(lowest, 1); k <= highest; ++k) {
    long double* col = block + stride * static_cast<std::size_t>(k - lowest);
    if (k == lowest) {
      std::copy_n(t, rows, col);  // t^1 = 1 * t
    } else {
      const long double* prev = col - stride;
      for (std::int32_t i = 0; i < rows; ++i) col[i] = prev[i] * t[i];
    }
  }
}

bool PolynomialRegression(std::int32_t n, std::int32_t d, const arraydd& X, const arraydd& Y, arraydd& R) {
  return PolynomialFit(n, X, Y, d).Fit(d, R);
}

}  // namespace numora
