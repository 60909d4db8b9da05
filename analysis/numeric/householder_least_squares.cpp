#include "analysis/numeric/householder_least_squares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "analysis/numeric/double_pair.h"

namespace numora {

namespace {

// Sum of a(i) * b(i), i < n, in four interleaved chains.
template <class A, class B>
long double DotOf(A a, B b, std::size_t n) {
  long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a(i) * b(i);
    s1 += a(i + 1) * b(i + 1);
    s2 += a(i + 2) * b(i + 2);
    s3 += a(i + 3) * b(i + 3);
  }
  for (; i < n; ++i) s0 += a(i) * b(i);
  return (s0 + s1) + (s2 + s3);
}

long double Dot(const long double* a, const long double* b, std::size_t n) {
  return DotOf([a](std::size_t i) { return a[i]; }, [b](std::size_t i) { return b[i]; }, n);
}

// w(i) -= s * v(i) for i < n, returning the sum of u(i) * w(i) over the new
// w in Dot's order; with u null, the sum of the new w(i) squared.
template <class V, class U>
long double UpdateThenDot(long double* w, V v, U u, long double s, std::size_t n) {
  const auto step = [&](std::size_t i) {
    const long double x = w[i] - s * v(i);
    w[i] = x;
    if constexpr (std::is_same_v<U, std::nullptr_t>)
      return x * x;
    else
      return u(i) * x;
  };
  long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += step(i);
    s1 += step(i + 1);
    s2 += step(i + 2);
    s3 += step(i + 3);
  }
  for (; i < n; ++i) s0 += step(i);
  return (s0 + s1) + (s2 + s3);
}

// Splits c[0..n) into exact double pairs (double_pair.h); false when a value
// has none.
bool SplitColumn(const long double* c, std::size_t n, double* hi, double* lo) {
  bool exact = true;
  for (std::size_t i = 0; i < n; ++i) exact = SplitExactly(c[i], hi[i], lo[i]) && exact;
  return exact;
}

}  // namespace

HouseholderLeastSquares::HouseholderLeastSquares(std::int32_t count)
    : count_(std::max<std::int32_t>(count, 1)), t_(static_cast<std::size_t>(count_) * count_, 0.0L) {}

// Each reflector's update of the columns after it also forms the sums the
// next reflector needs (its column's squared length and its products with
// the columns after it), in the same order as separate passes would: one
// pass over the block per reflector instead of two. The reflector columns
// that these passes read again and again are read as exact double pairs
// when every value has one.
void HouseholderLeastSquares::AddRows(long double* block, std::size_t stride, std::size_t rows) {
  if (rows == 0) return;
  const auto column = [block, stride](std::int32_t j) { return block + stride * static_cast<std::size_t>(j); };
  dots_.assign(count_, 0.0L);  // dots_[j]: column k's sum of products with column j (j >= k)
  next_.assign(count_, 0.0L);
  pairs_.resize(4 * rows);
  double* v_hi = pairs_.data();
  double* v_lo = v_hi + rows;
  double* u_hi = v_lo + rows;
  double* u_lo = u_hi + rows;
  bool ready = false;     // dots_ holds column k's sums
  bool v_paired = false;  // v_hi/v_lo hold column k
  // Column k of the stack [T; block] has, below the diagonal, only the
  // block's column k: the reflector works on T[k][k] and that column.
  for (std::int32_t k = 0; k < count_; ++k) {
    long double* v = column(k);
    if (!ready) {
      for (std::int32_t j = k; j < count_; ++j) dots_[j] = Dot(v, column(j), rows);
      v_paired = false;
    }
    ready = false;
    const long double top = T(k, k);
    const long double sigma = dots_[k];
    if (sigma == 0) continue;  // nothing below the diagonal to fold in
    const long double norm = std::sqrt(top * top + sigma);
    const long double alpha = top > 0 ? -norm : norm;
    const long double head = top - alpha;  // the reflector is (head, v)
    const long double beta = 1 / (norm * (norm + std::fabs(top)));
    T(k, k) = alpha;
    if (k + 1 == count_) continue;
    if (!v_paired) v_paired = SplitColumn(v, rows, v_hi, v_lo);

    const auto whole_v = [v](std::size_t i) { return v[i]; };
    const auto paired_v = [v_hi, v_lo](std::size_t i) { return Joined(v_hi[i], v_lo[i]); };
    const auto scale = [&](std::int32_t j) {
      const long double s = (head * T(k, j) + dots_[j]) * beta;
      T(k, j) -= s * head;
      return s;
    };
    // Column k + 1 first: it is the next reflector's.
    long double* u = column(k + 1);
    {
      const long double s = scale(k + 1);
      next_[k + 1] = v_paired ? UpdateThenDot(u, paired_v, nullptr, s, rows)
                              : UpdateThenDot(u, whole_v, nullptr, s, rows);
    }
    const bool u_paired = SplitColumn(u, rows, u_hi, u_lo);
    const auto whole_u = [u](std::size_t i) { return u[i]; };
    const auto paired_u = [u_hi, u_lo](std::size_t i) { return Joined(u_hi[i], u_lo[i]); };
    for (std::int32_t j = k + 2; j < count_; ++j) {
      const long double s = scale(j);
      next_[j] = v_paired && u_paired ? UpdateThenDot(column(j), paired_v, paired_u, s, rows)
                                      : UpdateThenDot(column(j), whole_v, whole_u, s, rows);
    }
    dots_.swap(next_);
    ready = true;
    std::swap(v_hi, u_hi);
    std::swap(v_lo, u_lo);
    v_paired = u_paired;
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
