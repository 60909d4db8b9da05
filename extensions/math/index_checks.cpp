/*
 * Script reals become integers only after a range test, and shape products are built without ever
 * overflowing.
 */
#include "extensions/math/index_checks.h"

#include <cmath>

namespace numora::math {

std::optional<int64_t> TruncateChecked(double x, int64_t lowest, int64_t highest) {
  if (!std::isfinite(x)) return std::nullopt;
  const double t = std::trunc(x);
  // Compared as reals first, so the conversion below is always defined.
  if (t < static_cast<double>(lowest) || t > static_cast<double>(highest)) return std::nullopt;
  const auto v = static_cast<int64_t>(t);
  // Bounds beyond 2^53 may round as reals: 2^53 + 3 becomes 2^53 + 4, which the first test would
  // let through, so the integers are compared again.
  if (v < lowest || v > highest) return std::nullopt;
  return v;
}

std::optional<int64_t> IndexInRange(double x, int64_t size) {
  if (size <= 0) return std::nullopt;
  return TruncateChecked(x, 0, size - 1);
}

namespace {

template <typename T>
std::optional<int64_t> Product(std::span<const T> sizes, int64_t cap) {
  int64_t count = 1;
  bool empty = false;
  for (const T s : sizes) {
    if (s < 0) return std::nullopt;
    if (s == 0) empty = true;
  }
  // A zero size gives 0 however large the others are, but only after all sizes were checked for
  // negatives.
  if (empty) return 0;
  for (const T s : sizes) {
    const auto size = static_cast<int64_t>(s);
    // Dividing avoids overflow: with cap 10 and sizes 3 and 4, 3 exceeds 10 / 4 = 2, so the
    // product is refused.
    if (count > cap / size) return std::nullopt;
    count *= size;
  }
  return count;
}

}  // namespace

std::optional<int64_t> ElementCount(std::span<const int32_t> sizes, int64_t cap) {
  return Product(sizes, cap);
}
std::optional<int64_t> ElementCount(std::span<const int64_t> sizes, int64_t cap) {
  return Product(sizes, cap);
}

}  // namespace numora::math
