/*
 * Ranks the values a[1..n] by stably sorting their positions, so equal values keep their order;
 * the in-place sorts then move the values to match.
 */
#include "computewin/numeric/selection_sorts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace numora {

namespace {

// `before(x, y)`: x belongs before y. A NaN, which no cell reads as, goes
// last either way.
template <class Before>
std::vector<std::int32_t> StableOrder(std::int32_t n, const arrayd& a, Before before) {
  // A negative n counts as 0 and gives an empty order.
  std::vector<std::int32_t> order(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t i, std::int32_t j) {
    // Two NaNs compare as equal, which keeps the ordering consistent, as std::stable_sort
    // requires.
    if (std::isnan(a[i]) || std::isnan(a[j])) return !std::isnan(a[i]) && std::isnan(a[j]);
    return before(a[i], a[j]);
  });
  return order;
}

void Rearrange(std::int32_t n, arrayd& a, const std::vector<std::int32_t>& order) {
  const arrayd old(a.begin(), a.begin() + n + 1);
  // Reads from the copy, since a[p] may be overwritten before its old value is needed: 2, 5, 3
  // with order 2, 3, 1 becomes 5, 3, 2.
  for (std::int32_t p = 1; p <= n; ++p) a[p] = old[order[p - 1]];
}

}  // namespace

std::vector<std::int32_t> DescendingOrder(std::int32_t n, const arrayd& a) {
  return StableOrder(n, a, [](double x, double y) { return x > y; });
}

std::vector<std::int32_t> AscendingOrder(std::int32_t n, const arrayd& a) {
  return StableOrder(n, a, [](double x, double y) { return x < y; });
}

void SelectionSortDescending(std::int32_t n, arrayd& a) { Rearrange(n, a, DescendingOrder(n, a)); }

void SelectionSortAscending(std::int32_t n, arrayd& a) { Rearrange(n, a, AscendingOrder(n, a)); }

}  // namespace numora
