#pragma once

// The forms the row sort and the divisor routines had before they were made
// fast, kept as references: the tests check that the fast forms give the same
// results, and the benchmarks time them in the same run.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "analysis/numeric/row_sort.h"
#include "core/numeric/arrays.h"

namespace numora::former {

// The exchange sort over keys 0..n-1: for each place i, every later place j
// whose key comes before place i's key exchanges with it. Returns the order
// (indices into keys). An empty cell came before a 0 in ascending order
// because the 0 was read as a tiny marker value.
inline std::vector<std::int32_t> ExchangeSortOrder(const std::vector<RowSortKey>& keys, bool ascending) {
  const auto n = static_cast<std::int32_t>(keys.size());
  std::vector<std::int32_t> idx(keys.size());
  std::vector<double> key(keys.size());
  for (std::int32_t i = 0; i < n; ++i) {
    idx[i] = i;
    key[i] = keys[i].filled && keys[i].value == 0 ? 1e-300 : keys[i].value;
  }
  for (std::int32_t i = 0; i < n - 1; ++i)
    for (std::int32_t j = i + 1; j < n; ++j)
      if (ascending ? key[j] < key[i] : key[j] > key[i]) {
        std::swap(idx[i], idx[j]);
        std::swap(key[i], key[j]);
      }
  return idx;
}

// The row sort over S (1-based rows, columns 0..c), as it stood.
inline void SortRowsByColumn(std::int32_t n, std::int32_t c, std::int32_t k, arrays& P, const arrays& S) {
  if (k < 0 || k > c || n < 1) return;
  const bool ascending = S[0][0] >= 0;
  std::vector<std::int32_t> idx(static_cast<std::size_t>(n) + 1);
  std::vector<double> key(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 0; i <= n; ++i) {
    idx[i] = i;
    key[i] = S[i][k];
  }
  for (std::int32_t i = 1; i <= n - 1; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (ascending ? key[j] < key[i] : key[j] > key[i]) {
        std::swap(idx[i], idx[j]);
        std::swap(key[i], key[j]);
      }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 0; j <= c; ++j) P[i][j] = S[idx[i]][j];
}

// The greatest common divisor by trying m, then trunc(m / 2) + 1 down to 2,
// m being the smallest positive value (the smallest magnitude without one).
inline std::int64_t CommonDivisor(const std::vector<std::int32_t>& values) {
  const auto divides_all = [&](std::int64_t d) {
    return std::all_of(values.begin(), values.end(), [d](std::int64_t v) { return v % d == 0; });
  };
  std::int64_t m = 0;
  for (std::int64_t v : values)
    if (v > 0 && (m == 0 || v < m)) m = v;
  if (m == 0) {
    for (std::int64_t v : values)
      if (v != 0 && (m == 0 || std::llabs(v) < m)) m = std::llabs(v);
    if (m == 0) return 0;
  }
  if (m == 1) return 1;
  if (divides_all(m)) return m;
  for (std::int64_t d = m / 2 + 1; d >= 2; --d)
    if (divides_all(d)) return d;
  return 1;
}

// The least common multiple by dividing out the candidates 2, 3, ... up to
// the largest magnitude, multiplying up a candidate once per round that
// divided a value.
inline long double CommonMultiple(const std::vector<std::int32_t>& cells) {
  std::vector<std::int64_t> values(cells.begin(), cells.end());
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

}  // namespace numora::former
