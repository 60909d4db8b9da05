#include "analysis/numeric/divisors.h"

#include <algorithm>
#include <cstdlib>

namespace numora {

namespace {

bool DividesAll(std::int64_t d, const std::vector<std::int64_t>& values) {
  return std::all_of(values.begin(), values.end(), [d](std::int64_t v) { return v % d == 0; });
}

}  // namespace

std::int64_t CommonDivisor(const std::vector<std::int64_t>& values) {
  std::int64_t m = 0;
  for (std::int64_t v : values)
    if (v > 0 && (m == 0 || v < m)) m = v;
  if (m == 0) {
    // No positive value: the smallest magnitude among the negative ones.
    for (std::int64_t v : values)
      if (v != 0 && (m == 0 || std::llabs(v) < m)) m = std::llabs(v);
    if (m == 0) return 0;
  }
  if (m == 1) return 1;
  if (DividesAll(m, values)) return m;
  for (std::int64_t d = m / 2 + 1; d >= 2; --d)
    if (DividesAll(d, values)) return d;
  return 1;
}

long double CommonMultiple(std::vector<std::int64_t> values) {
  std::int64_t largest = 0;
  for (std::int64_t v : values) largest = std::max<std::int64_t>(largest, std::llabs(v));
  long double l = 1;
  for (std::int64_t d = 2; d - 1 <= largest; ++d) {
    bool divided = true;
    while (divided) {
      divided = false;
      for (std::int64_t& v : values)
        if (v >= 1 && v % d == 0) {
          v /= d;
          divided = true;
        }
      const bool any_left = std::any_of(values.begin(), values.end(), [](std::int64_t v) { return v != 0; });
      if (divided && any_left) l *= d;
    }
  }
  for (std::int64_t v : values)
    if (v > 1) l *= v;
  return l;
}

}  // namespace numora
