/*
 * Keeps roots in ascending x and merges those that count as the same. Record chains the steps:
 * Admits filters, SameEntry looks for a match, then Merge or Insert changes the list. Merge and
 * Insert check neither range nor capacity, so a caller taking the steps singly must ask Admits
 * first. An index from SameEntry, Below or Above holds only until the list changes.
 */
#include "extensions/opt/root_list.h"

#include <algorithm>
#include <cmath>

namespace numora::qnopt {

bool RootList::Same(double a, double b) const {
  if (a == b) return true;
  const double mean = (a + b) / 2;
  // For a = 1 and b = -1 the mean is 0 and the ratio is 2, not a division by zero.
  const double relative = mean != 0 ? (a - b) / mean : (a - b) / a;
  if (std::fabs(relative) < acceptance_.same_eps) return true;
  return std::fabs(a - b) < acceptance_.same_abs;
}

bool RootList::Admits(double x, double y) const {
  if (!std::isfinite(x)) return false;
  // A full list also refuses a better pair for a root it already holds.
  if (Full()) return false;
  if (x < acceptance_.lower || x > acceptance_.upper) return false;
  return !acceptance_.exact || std::fabs(y) < acceptance_.eps;
}

std::optional<std::size_t> RootList::SameEntry(double x) const {
  // Walk to x's place; the first entry met on the way that is the same root.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (Same(x, entries_[i].x)) return i;
    // Sameness is tested before this, so the first entry above x is still compared.
    if (entries_[i].x > x) break;
  }
  return std::nullopt;
}

void RootList::Merge(std::size_t entry, double x, double y) {
  auto at = entries_.begin() + static_cast<std::ptrdiff_t>(entry);
  // Written negated so that a NaN residual leaves the entry as it is.
  if (!(std::fabs(y) < std::fabs(at->y))) return;
  *at = {x, y};
  // The entry moved a little: keep the list sorted.
  for (; at + 1 != entries_.end() && (at + 1)->x < at->x; ++at) std::iter_swap(at, at + 1);
  for (; at != entries_.begin() && (at - 1)->x > at->x; --at) std::iter_swap(at, at - 1);
}

void RootList::Insert(double x, double y) {
  const auto at = std::find_if(entries_.begin(), entries_.end(), [x](const RootEntry& e) { return e.x > x; });
  entries_.insert(at, {x, y});
}

std::optional<std::size_t> RootList::Below(double x) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), x,
                                   [](const RootEntry& e, double v) { return e.x < v; });
  if (at == entries_.begin()) return std::nullopt;
  // With entries 1, 2, 3 and x = 2 the bound is index 1, so Below gives 0 and Above gives 1.
  return static_cast<std::size_t>(at - entries_.begin()) - 1;
}

std::optional<std::size_t> RootList::Above(double x) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), x,
                                   [](const RootEntry& e, double v) { return e.x < v; });
  if (at == entries_.end()) return std::nullopt;
  return static_cast<std::size_t>(at - entries_.begin());
}

bool RootList::Record(double x, double y) {
  if (!Admits(x, y)) return false;
  if (const std::optional<std::size_t> same = SameEntry(x)) {
    Merge(*same, x, y);
    return false;
  }
  Insert(x, y);
  return true;
}

}  // namespace numora::qnopt
