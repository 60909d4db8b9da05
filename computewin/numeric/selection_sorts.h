// The computation window's two block sorts: selection sorts of a[1..n] that
// take the first of equal extremes, so their result does not depend on any
// random draw. Qt-free.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Descending: for i = 1 .. n - 1 the largest of a[i..n] (the first of equal
// maxima) is exchanged with a[i] when it is elsewhere.
void SelectionSortDescending(std::int32_t n, arrayd& a);
// Ascending: the same with the smallest (the first of equal minima).
void SelectionSortAscending(std::int32_t n, arrayd& a);

}  // namespace numora
