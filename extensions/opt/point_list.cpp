#include "extensions/opt/point_list.h"

#include <cmath>

namespace numora::qnopt {

bool PointList::Same(const double* a, const double* b, int32_t n) const {
  for (int32_t j = 0; j < n; ++j) {
    if (a[j] == b[j]) continue;
    const double difference = a[j] - b[j];
    if (std::fabs(difference) < same_abs_) continue;
    const double mean = (a[j] + b[j]) / 2;
    if (std::fabs(difference / (mean == 0 ? a[j] : mean)) < same_eps_) continue;
    return false;
  }
  return true;
}

bool PointList::Insert(const double* x, int32_t n, double value, uint32_t marks) {
  if (!std::isfinite(value) || capacity_ < 1) return false;
  std::size_t at = 0;
  for (; at < entries_.size() && entries_[at].value < value; ++at)
    if (Same(entries_[at].x.data(), x, n)) return false;  // a better entry holds it already
  if (at < entries_.size() && Same(entries_[at].x.data(), x, n)) {
    MarkedPoint& e = entries_[at];
    if (value < e.value) {
      e.x.assign(x, x + n);
      e.value = value;
      e.marks = marks;
    }
    return false;
  }
  if (static_cast<int64_t>(entries_.size()) >= capacity_) {
    if (at == entries_.size()) return false;  // worse than every entry of a full list
    entries_.pop_back();
  }
  MarkedPoint p;
  p.x.assign(x, x + n);
  p.value = value;
  p.marks = marks;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(p));
  // A later entry that is the same point was only replaced: the point is not
  // new (searches that go on while they find new points rely on it).
  for (std::size_t j = at + 1; j < entries_.size(); ++j) {
    if (Same(entries_[j].x.data(), x, n)) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(j));
      return false;
    }
  }
  return true;
}

}  // namespace numora::qnopt
