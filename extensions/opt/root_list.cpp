#include "extensions/opt/root_list.h"

#include <algorithm>
#include <cmath>

namespace numora::qnopt {

bool RootList::Same(double a, double b) const {
  if (a == b) return true;
  const double mean = (a + b) / 2;
  const double relative = mean != 0 ? (a - b) / mean : (a - b) / a;
  if (std::fabs(relative) < acceptance_.same_eps) return true;
  return std::fabs(a - b) < acceptance_.same_abs;
}

bool RootList::Record(double x, double y) {
  if (!std::isfinite(x)) return false;
  if (static_cast<int64_t>(entries_.size()) >= acceptance_.capacity) return false;
  if (x < acceptance_.lower || x > acceptance_.upper) return false;
  if (acceptance_.exact && !(std::fabs(y) < acceptance_.eps)) return false;
  // Walk to x's place; an entry met on the way that is the same root keeps
  // whichever of the two has the smaller residual (the older one on a tie).
  auto at = entries_.begin();
  for (; at != entries_.end(); ++at) {
    if (Same(x, at->x)) {
      if (std::fabs(y) < std::fabs(at->y)) {
        *at = {x, y};
        // The entry moved a little: keep the list sorted.
        for (; at + 1 != entries_.end() && (at + 1)->x < at->x; ++at) std::iter_swap(at, at + 1);
        for (; at != entries_.begin() && (at - 1)->x > at->x; --at) std::iter_swap(at, at - 1);
      }
      return false;
    }
    if (at->x > x) break;
  }
  entries_.insert(at, {x, y});
  return true;
}

}  // namespace numora::qnopt
