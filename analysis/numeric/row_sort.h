// Sorting the rows of a matrix by one key column, shared by the main window's
// row sort and the stand-alone computation window.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

// The key of one row: its value in the key column and whether that cell holds
// a text. An empty cell (its value is not looked at) reads as 0 but stays
// apart from the cells holding 0: it sorts just before them in ascending order
// and just after them in descending order. -0 and 0 are the same key.
struct RowSortKey {
  double value = 0;
  bool filled = true;
};

// The order in which the row sort leaves rows 0..n-1, whose keys key_of gives:
// order[p] is the row that goes to place p. It is the order of a plain exchange
// sort (for i = 1 .. n - 1, for j = i + 1 .. n: when row j's key comes before
// row i's, the two exchange places), which is not stable: rows with equal
// keys may change places, and callers rely on that exact order. Computed in
// O(n log n). A NaN key, which no cell reads as, counts as larger than
// every number.
std::vector<std::int32_t> ExchangeSortOrder(std::int32_t n, const std::function<RowSortKey(std::int32_t)>& key_of,
                                            bool ascending);

// Rows 1..n of S (columns 0..c) in the order of column k: ascending when
// S[0][0] >= 0, descending otherwise. P[i][0..c] := S[idx[i]][0..c] for
// i = 1..n, idx the exchange sort's order above; row 0 of P is not written
// and S is not changed. Nothing is written when k is outside 0..c.
void SortRowsByColumn(std::int32_t n, std::int32_t c, std::int32_t k, arrays& P, const arrays& S);

}  // namespace numora
