#include "analysis/numeric/polynomial_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "analysis/numeric/double_householder_fold.h"
#include "analysis/numeric/householder_least_squares.h"
#include "analysis/numeric/pivoted_least_squares.h"
#include "analysis/numeric/polynomial_passes.h"
#include "analysis/numeric/regression_kernels.h"
#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

// A value within this fraction of the terms that made it is rounding noise.
constexpr long double kSnapTolerance = polynomial_passes::kSnapTolerance;

// Turning the coefficients of t into those of x may cancel up to this factor
// (ten of the nineteen digits of an 80-bit real); a coefficient that cancels
// more is not known to the digits a report shows.
constexpr long double kAmplification = 1e10L;

// Rows folded into the factorisation at a time (a block stays in cache).
constexpr std::int32_t kBlockRows = 128;

// A component of the rotated y below this fraction of y's length is rounding
// noise and adds nothing, as in HouseholderLeastSquares::Solve.
constexpr long double kNoise = HouseholderLeastSquares::kNoise;

// The relative error of a double, and the factor by which one refinement
// pass at most shrinks the error of a solution per unit of condition
// squared (the seminormal equations on a triangle of double precision),
// with room to spare.
constexpr long double kDoubleEpsilon = DBL_EPSILON / 2;
constexpr long double kContraction = 16 * kDoubleEpsilon;
// The refinement is used while a pass shrinks the error at least this much;
// beyond, the points are factorised in 80-bit reals.
constexpr long double kSlowestContraction = 1e-3L;
// Passes stop once the error bound is below the 80-bit reals' precision.
constexpr long double kRefinedError = 1e-21L;
constexpr std::int32_t kMostPasses = 4;

// Solves the upper triangle U[0..d][0..d] (entries u(i, j)) times a = b in
// place, by back substitution.
template <class U>
void BackSubstitute(std::int32_t d, U u, std::vector<long double>& b) {
  for (std::int32_t i = d; i >= 0; --i) {
    long double s = b[i];
    for (std::int32_t j = i + 1; j <= d; ++j) s -= u(i, j) * b[j];
    b[i] = s / u(i, i);
  }
}

// Solves U[0..d][0..d]' w = b in place, by forward substitution.
template <class U>
void ForwardSubstituteTransposed(std::int32_t d, U u, std::vector<long double>& b) {
  for (std::int32_t i = 0; i <= d; ++i) {
    long double s = b[i];
    for (std::int32_t j = 0; j < i; ++j) s -= u(j, i) * b[j];
    b[i] = s / u(i, i);
  }
}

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

  // One pass for x's range and y's largest magnitude, sum and squared length.
  long double lo = x_[0], hi = x_[0], biggest = 0, sum = 0, length2 = 0;
  for (std::int32_t i = 0; i < n_; ++i) {
    const long double x = x_[i], y = y_[i];
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    biggest = std::max(biggest, std::fabs(y));
    sum += y;
    length2 += y * y;
  }
  y_mean_ = sum / n_;
  y_length2_ = length2;
  centre_ = lo / 2 + hi / 2;
  half_width_ = hi / 2 - lo / 2;
  if (half_width_ == 0) half_width_ = 1;

  top_ = std::clamp<std::int32_t>(top, 0, DistinctCountUpTo(x_, x_ + n_, top + 1) - 1);
  if (FactoriseInDoubles(biggest)) return;
  cheb_r_.clear();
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

bool PolynomialFit::FactoriseInDoubles(long double y_biggest) {
  const std::int32_t m = top_ + 1;  // design columns
  // y scaled by a power of two into [-1, 1], so that its squares stay within
  // the doubles.
  if (!(y_biggest <= DBL_MAX)) return false;
  const long double to_unit = y_biggest > 0 ? std::ldexp(1.0L, -(std::ilogb(y_biggest) + 1)) : 1.0L;
  y_unit_ = to_unit;

  // The rows (T_0(t), .., T_top(t), y) in blocks, column by column: T_0 = 1,
  // T_1 = t, T_k+1 = 2 t T_k - T_k-1.
  DoubleHouseholderFold fold(m + 1);
  std::vector<double> block(static_cast<std::size_t>(kBlockRows) * (m + 1));
  const auto column = [&block](std::int32_t k) { return block.data() + static_cast<std::size_t>(kBlockRows) * k; };
  for (std::int32_t first = 0; first < n_; first += kBlockRows) {
    const std::int32_t rows = std::min(kBlockRows, n_ - first);
    std::fill_n(column(0), rows, 1.0);
    double* t = column(std::min<std::int32_t>(1, m));  // the y column when m == 1
    for (std::int32_t i = 0; i < rows; ++i) t[i] = static_cast<double>(Scaled(first + i));
    for (std::int32_t k = 2; k < m; ++k) {
      double* c = column(k);
      const double* b = column(k - 1);
      const double* a = column(k - 2);
      for (std::int32_t i = 0; i < rows; ++i) c[i] = 2 * t[i] * b[i] - a[i];
    }
    double* y = column(m);
    for (std::int32_t i = 0; i < rows; ++i) y[i] = static_cast<double>(y_[first + i] * to_unit);
    fold.AddRows(block.data(), kBlockRows, rows);
  }
  const auto at = [m](std::int32_t j, std::int32_t k) { return static_cast<std::size_t>(j) * m + k; };
  cheb_r_.assign(static_cast<std::size_t>(m) * m, 0.0L);
  for (std::int32_t i = 0; i < m; ++i)
    for (std::int32_t k = i; k < m; ++k) {
      cheb_r_[at(i, k)] = fold.R(i, k);
      if (!std::isfinite(cheb_r_[at(i, k)])) return false;
    }

  // t^k = sum of power(j, k) T_j (t T_0 = T_1, t T_j = (T_j+1 + T_j-1) / 2),
  // and T_k = sum of cheb_(j, k) t^j; both exact in binary.
  std::vector<long double> power(static_cast<std::size_t>(m) * m, 0.0L);
  power[at(0, 0)] = 1;
  cheb_.assign(static_cast<std::size_t>(m) * m, 0.0L);
  cheb_[at(0, 0)] = 1;
  if (m > 1) cheb_[at(1, 1)] = 1;
  for (std::int32_t k = 1; k < m; ++k)
    for (std::int32_t j = 0; j < k; ++j) {
      const long double c = power[at(j, k - 1)];
      if (j == 0) {
        power[at(1, k)] += c;
      } else {
        power[at(j + 1, k)] += c / 2;
        power[at(j - 1, k)] += c / 2;
      }
    }
  for (std::int32_t k = 2; k < m; ++k)
    for (std::int32_t j = 0; j <= k; ++j)
      cheb_[at(j, k)] = (j > 0 ? 2 * cheb_[at(j - 1, k - 1)] : 0.0L) - (j <= k - 2 ? cheb_[at(j, k - 2)] : 0.0L);

  // The determined degree, as HouseholderLeastSquares::Independent judges
  // the powers' columns, on their triangle: the Chebyshev triangle times
  // the powers' Chebyshev columns.
  std::int32_t independent = m;
  for (std::int32_t k = 0; k < m && independent == m; ++k) {
    long double length = 0, diagonal = 0;
    for (std::int32_t i = 0; i <= k; ++i) {
      long double s = 0;
      for (std::int32_t j = i; j <= k; ++j) s += cheb_r_[at(i, j)] * power[at(j, k)];
      length += s * s;
      diagonal = s;
    }
    length = std::sqrt(length);
    if (!(diagonal != 0 && std::fabs(diagonal) > HouseholderLeastSquares::kIndependence * length)) independent = k;
  }
  if (independent == 0) return false;
  determined_ = independent - 1;
  const std::int32_t d = determined_;

  // The Chebyshev triangle's condition (Frobenius norms of it and of its
  // inverse) bounds how fast the refinement converges.
  long double norm = 0, inverse_norm = 0;
  const auto tri = [this](std::int32_t i, std::int32_t j) { return Tri(i, j); };
  for (std::int32_t k = 0; k <= d; ++k) {
    std::vector<long double> e(k + 1, 0.0L);  // column k of the inverse
    e[k] = 1;
    BackSubstitute(k, tri, e);
    for (std::int32_t i = 0; i <= k; ++i) {
      norm += Tri(i, k) * Tri(i, k);
      inverse_norm += e[i] * e[i];
    }
  }
  const long double condition = std::sqrt(norm * inverse_norm);
  const long double contraction = kContraction * condition * condition;
  if (!(contraction <= kSlowestContraction)) return false;
  long double error = kContraction * condition;
  passes_ = 0;
  do {
    error *= contraction;
    ++passes_;
  } while (error > kRefinedError && passes_ < kMostPasses);

  // The doubles' solution of the highest determined degree, refined.
  top_fit_.assign(d + 1, 0.0L);
  for (std::int32_t i = 0; i <= d; ++i) top_fit_[i] = fold.R(i, m) / to_unit;
  BackSubstitute(d, tri, top_fit_);
  for (std::int32_t p = 0; p < passes_; ++p) top_sse_ = Refine(d, top_fit_);
  rotated_.assign(d + 1, 0.0L);
  for (std::int32_t i = 0; i <= d; ++i)
    for (std::int32_t j = i; j <= d; ++j) rotated_[i] += Tri(i, j) * top_fit_[j];
  for (const long double v : rotated_)
    if (!std::isfinite(v)) return false;
  return std::isfinite(top_sse_) && std::isfinite(y_length2_);
}

long double PolynomialFit::Refine(std::int32_t d, std::vector<long double>& c) const {
  std::vector<long double> g(d + 1);
  const long double rr = polynomial_passes::Residuals(Points(), c.data(), d, g.data());
  // The seminormal equations R'R delta = g: R' w = g, then R delta = w; the
  // corrected residual's squared length is rr - |w|^2.
  const auto tri = [this](std::int32_t i, std::int32_t j) { return Tri(i, j); };
  ForwardSubstituteTransposed(d, tri, g);
  long double drop = 0;
  for (const long double w : g) drop += w * w;
  BackSubstitute(d, tri, g);
  for (std::int32_t k = 0; k <= d; ++k) c[k] += g[k];
  return std::max(rr - drop, 0.0L);
}

std::vector<long double> PolynomialFit::Solve(std::int32_t d) const {
  if (qr_) return qr_->Solve(d);
  const auto tri = [this](std::int32_t i, std::int32_t j) { return Tri(i, j); };
  std::vector<long double> c;
  if (d == determined_) {
    c = top_fit_;
  } else {
    c.assign(rotated_.begin(), rotated_.begin() + d + 1);
    BackSubstitute(d, tri, c);
    for (std::int32_t p = 0; p < passes_; ++p) Refine(d, c);
  }
  // Components of the rotated y that are rounding noise are dropped: the
  // highest that is not, m, sets the degree; below it, the change of the
  // dropped components (small, so the triangle's precision serves).
  const long double floor = kNoise * std::sqrt(y_length2_);
  std::int32_t m = d;
  while (m >= 0 && std::fabs(rotated_[m]) < floor) --m;
  bool dropped = m < d;
  std::vector<long double> change(std::max<std::int32_t>(m, 0) + 1, 0.0L);
  for (std::int32_t i = 0; i <= m; ++i) {
    if (std::fabs(rotated_[i]) < floor) {
      change[i] = -rotated_[i];
      dropped = true;
    }
    for (std::int32_t j = m + 1; j <= d; ++j) change[i] += Tri(i, j) * c[j];
  }
  if (dropped) {
    if (m >= 0) BackSubstitute(m, tri, change);
    for (std::int32_t i = 0; i <= d; ++i) c[i] = i <= m ? c[i] + change[i] : 0.0L;
  }
  // In powers of t.
  const std::int32_t size = top_ + 1;
  std::vector<long double> a(d + 1, 0.0L);
  for (std::int32_t k = 0; k <= d; ++k)
    for (std::int32_t j = k; j <= d; ++j) a[k] += cheb_[static_cast<std::size_t>(k) * size + j] * c[j];
  return a;
}

long double PolynomialFit::Sse(std::int32_t d) const {
  if (qr_) return qr_->Residual(std::clamp(d, 0, top_));
  if (n_ == 0) return 0.0L;
  long double s = top_sse_;
  for (std::int32_t j = determined_; j > std::clamp(d, 0, determined_); --j) s += rotated_[j] * rotated_[j];
  return s;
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

namespace {

// The statistics of a fit of degree d into R past its coefficients.
void StoreStatistics(arraydd& R, std::int32_t d, long double sse, long double ssr, long double sst,
                     long double syf) {
  R[d + kRegSse] = sse;
  R[d + kRegSsr] = ssr;
  R[d + kRegSst] = sst;
  R[d + kRegSseAgain] = sse;
  R[d + kRegSsrPlusSse] = ssr + sse;
  R[d + kRegMultipleR] = ssr + sse != 0 ? std::sqrt(ssr / (ssr + sse)) : 0.0L;
  R[d + kRegCorrelation] = sst * ssr != 0 ? syf / std::sqrt(sst * ssr) : 0.0L;
  R[d + kRegZero] = 0;
  R[d + kRegDeviation] = d - 2 > 0 ? std::sqrt(sse / (d - 2)) : sse;
}

}  // namespace

bool PolynomialFit::Fit(std::int32_t d, arraydd& R, arraydd* fitted) const {
  if (d < 0 || d > determined_ || n_ == 0) return false;
  const std::vector<long double> a = Solve(d);
  const std::vector<long double> b = PowerCoefficients(a);
  if (b.empty()) return FitOwnPowers(d, R, fitted);

  long double* out = nullptr;
  if (fitted) {
    if (fitted->size() < static_cast<std::size_t>(n_ + 1)) fitted->resize(n_ + 1, 0.0L);
    out = fitted->data() + 1;
  }
  const auto [sse, ssr, sst, syf] =
      qr_ ? FittedSums(a, out) : polynomial_passes::Fitted(Points(), a.data(), d, y_mean_, out);

  if (R.size() < static_cast<std::size_t>(d + 10)) R.resize(d + 10, 0.0L);
  for (std::int32_t j = 0; j <= d; ++j) R[j] = b[j];
  StoreStatistics(R, d, sse, ssr, sst, syf);
  return true;
}

bool PolynomialFit::FitOwnPowers(std::int32_t d, arraydd& R, arraydd* fitted) const {
  if (d < 1) return false;
  arrayss A(static_cast<std::size_t>(n_) + 1, static_cast<std::size_t>(d) + 2);
  for (std::int32_t i = 0; i < n_; ++i) {
    long double* row = A[i + 1];
    long double power = 1;
    for (std::int32_t k = 1; k <= d; ++k) {
      power *= x_[i];
      // A power beyond the range of the reals, or lost below it.
      if (!std::isfinite(power) || (power == 0 && x_[i] != 0)) return false;
      row[k] = power;
    }
    row[d + 1] = y_[i];
  }
  arraydd out;
  const LinearFit fit = PivotedLeastSquares(n_, d, A, fitted ? &out : nullptr);
  if (!fit.dependent.empty()) return false;
  for (const long double c : fit.coefficients)
    if (!std::isfinite(c)) return false;
  if (fitted) {
    if (fitted->size() < static_cast<std::size_t>(n_ + 1)) fitted->resize(n_ + 1, 0.0L);
    std::copy_n(out.begin() + 1, n_, fitted->begin() + 1);
  }
  if (R.size() < static_cast<std::size_t>(d + 10)) R.resize(d + 10, 0.0L);
  for (std::int32_t j = 0; j <= d; ++j) R[j] = fit.coefficients[j];
  StoreStatistics(R, d, fit.sse, fit.ssr, fit.sst, fit.syf);
  return true;
}

polynomial_passes::FitSums PolynomialFit::FittedSums(const std::vector<long double>& a, long double* out) const {
  // One pass: each fitted value (from the scaled powers), then its terms of
  // the sums.
  const std::int32_t d = static_cast<std::int32_t>(a.size()) - 1;
  const long double ymean = y_mean_;
  std::vector<long double> magnitude(d + 1);
  for (std::int32_t k = 0; k <= d; ++k) magnitude[k] = std::fabs(a[k]);
  polynomial_passes::FitSums sums;
  for (std::int32_t i = 0; i < n_; ++i) {
    const long double t = Scaled(i), abs_t = std::fabs(t);
    long double f = a[d], scale = magnitude[d];
    for (std::int32_t k = d - 1; k >= 0; --k) {
      f = f * t + a[k];
      scale = scale * abs_t + magnitude[k];
    }
    f = SnapRelative(f, scale, kSnapTolerance);
    if (out) out[i] = f;
    const long double y = y_[i];
    const long double e = SnapRelative(y - f, std::max(std::fabs(y), std::fabs(f)), kSnapTolerance);
    const long double g = SnapRelative(y - ymean, std::max(std::fabs(y), std::fabs(ymean)), kSnapTolerance);
    const long double h = SnapRelative(f - ymean, std::max(std::fabs(f), std::fabs(ymean)), kSnapTolerance);
    sums.sse += e * e;
    sums.ssr += h * h;
    sums.sst += g * g;
    sums.syf += g * h;
  }
  return sums;
}

polynomial_passes::Points PolynomialFit::Points() const { return {x_, y_, n_, centre_, half_width_, y_unit_}; }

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
