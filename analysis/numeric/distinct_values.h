// Distinct values of a pool with their counts: in ascending order with the
// mode (modes by sorting), or in order of first appearance (merging equal
// values).
#pragma once

#include <cstdint>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

struct ValueCount {
  double value = 0;
  std::int32_t count = 0;
  friend bool operator==(const ValueCount&, const ValueCount&) = default;
};

struct SortedCounts {
  std::vector<ValueCount> values;  // ascending
  double mode = 0;                 // the first value with the largest count
  std::int32_t mode_count = 0;
};

// a[1..n] sorted ascending. Every value counts, whatever it is: the first
// one always opens the first distinct value.
SortedCounts CountSortedValues(std::int32_t n, const arrayd& a);

// a[1..n] in any order; values compared exactly (so 0 and -0 are one value,
// and each NaN is a value of its own), kept in order of first appearance.
std::vector<ValueCount> MergeEqualValues(std::int32_t n, const arrayd& a);

}  // namespace numora
