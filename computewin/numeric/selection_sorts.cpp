#include "computewin/numeric/selection_sorts.h"

#include <utility>

namespace numora {

namespace {

// `before(x, y)`: x belongs before y. A candidate is replaced only by a value
// that strictly belongs before it.
template <class Before>
void SelectionSort(std::int32_t n, arrayd& a, Before before) {
  for (std::int32_t i = 1; i < n; ++i) {
    std::int32_t k = i;
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (before(a[j], a[k])) k = j;
    if (k != i) std::swap(a[i], a[k]);
  }
}

}  // namespace

void SelectionSortDescending(std::int32_t n, arrayd& a) {
  SelectionSort(n, a, [](double x, double y) { return x > y; });
}

void SelectionSortAscending(std::int32_t n, arrayd& a) {
  SelectionSort(n, a, [](double x, double y) { return x < y; });
}

}  // namespace numora
