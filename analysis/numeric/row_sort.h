// Sorting the rows of a matrix by one key column, shared by the main window's
// row sort and the stand-alone computation window.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Rows 1..n of S (columns 0..c) in the order of column k: ascending when
// S[0][0] >= 0, descending otherwise. P[i][0..c] := S[idx[i]][0..c] for
// i = 1..n; row 0 of P is not written and S is not changed. Nothing is
// written when k is outside 0..c. The order comes from a plain exchange sort
// (for each i, every later row with a smaller key swaps in), so rows with
// equal keys may change places; callers rely on that exact order.
void SortRowsByColumn(std::int32_t n, std::int32_t c, std::int32_t k, arrays& P, const arrays& S);

}  // namespace numora
