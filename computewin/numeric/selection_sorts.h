// The computation window's two block sorts, descending and ascending. They
// sort in O(n log n) and keep equal values in the order they stand, so their
// result does not depend on any random draw. Qt-free.
#pragma once

#include <cstdint>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

// The positions 1..n of a[1..n] in descending (ascending) order, equal values
// in the order they stand.
std::vector<std::int32_t> DescendingOrder(std::int32_t n, const arrayd& a);
std::vector<std::int32_t> AscendingOrder(std::int32_t n, const arrayd& a);

// a[1..n] rearranged in those orders.
void SelectionSortDescending(std::int32_t n, arrayd& a);
void SelectionSortAscending(std::int32_t n, arrayd& a);

}  // namespace numora
