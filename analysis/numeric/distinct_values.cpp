#include "analysis/numeric/distinct_values.h"

#include <cmath>
#include <unordered_map>

namespace numora {

SortedCounts CountSortedValues(std::int32_t n, const arrayd& a) {
  SortedCounts out;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == 1 || a[i] != a[i - 1]) {
      out.values.push_back({a[i], 1});
    } else {
      ++out.values.back().count;
    }
  }
  for (const ValueCount& v : out.values) {
    if (v.count > out.mode_count) {
      out.mode_count = v.count;
      out.mode = v.value;
    }
  }
  return out;
}

std::vector<ValueCount> MergeEqualValues(std::int32_t n, const arrayd& a) {
  std::vector<ValueCount> out;
  // The position of each listed value: the same answer as comparing with
  // every listed value from the first on, without the quadratic scan.
  // (std::hash gives 0 and -0 the same hash, as equality needs.)
  std::unordered_map<double, std::size_t> position;
  position.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (std::int32_t i = 1; i <= n; ++i) {
    const double v = a[i];
    if (std::isnan(v)) {
      out.push_back({v, 1});
      continue;
    }
    const auto [it, added] = position.try_emplace(v, out.size());
    if (added) {
      out.push_back({v, 1});
    } else {
      ++out[it->second].count;
    }
  }
  return out;
}

}  // namespace numora
