/*
 * Points go in by value order, while SetHead writes the first entry without comparing. SetHead,
 * ReplaceHead and Insert share a flag telling whether the head is an extremum, and it decides
 * whether a better point overwrites the head or pushes it down. Pruning is a separate call, so a
 * full list stays unpruned until its owner asks.
 */
#include "extensions/opt/extremum_list.h"

#include <algorithm>
#include <cmath>

namespace numora::qnopt {

ExtremumList::ExtremumList(int64_t capacity, int64_t same_run, double same_eps, bool has_head,
                           bool keep_lower)
    : capacity_(capacity),
      same_run_(same_run),
      same_eps_(same_eps),
      has_head_(has_head),
      keep_lower_(keep_lower) {}

bool ExtremumList::SameValue(double a, double b) const {
  // Equal values leave early because two zeros would otherwise divide 0 by 0. For opposite values
  // such as 3 and -3 the mean is 0, so b becomes the scale and the ratio is 2.
  if (a == b) return true;
  const double mean = (a + b) / 2;
  const double scale = mean == 0 ? b : mean;
  return std::fabs((a - b) / scale) < same_eps_;
}

bool ExtremumList::SamePoint(const std::vector<double>& a, const double* b, int32_t n) const {
  for (int32_t j = 0; j < n; ++j)
    if (!SameValue(a[j], b[j])) return false;
  return true;
}

void ExtremumList::SetHead(const double* x, int32_t n, double value) {
  if (entries_.empty()) entries_.emplace_back();
  entries_[0].x.assign(x, x + n);
  entries_[0].value = value;
  head_is_extremum_ = false;
}

void ExtremumList::ReplaceHead(const double* x, int32_t n, double value) {
  if (entries_.empty() || !head_is_extremum_) {
    SetHead(x, n, value);
    return;
  }
  // The old extremum is moved out before SetHead overwrites its slot. Inserted again under the new
  // head, it may merge into it, settle further down or drop off a full list.
  ListPoint old = std::move(entries_[0]);
  SetHead(x, n, value);
  Insert(old.x.data(), n, old.value);
}

bool ExtremumList::Insert(const double* x, int32_t n, double value) {
  for (ListPoint& e : entries_) {
    if (!SameValue(e.value, value) || !SamePoint(e.x, x, n)) continue;
    if (keep_lower_ ? value < e.value : value > e.value) {
      // The merged entry is an extremum; when it is or becomes the first
      // entry, so is the head.
      if (has_head_ && (&e == &entries_[0] || value < entries_[0].value)) head_is_extremum_ = true;
      e.x.assign(x, x + n);
      e.value = value;
      std::stable_sort(entries_.begin(), entries_.end(),
                       [](const ListPoint& p, const ListPoint& q) { return p.value < q.value; });
    }
    return false;
  }
  const auto at =
      std::find_if(entries_.begin(), entries_.end(), [&](const ListPoint& e) { return e.value > value; });
  std::size_t index = static_cast<std::size_t>(at - entries_.begin());
  if (has_head_ && index == 0 && !entries_.empty() && !head_is_extremum_) {
    // A plain best point gives way to a better extremum.
    entries_[0].x.assign(x, x + n);
    entries_[0].value = value;
    head_is_extremum_ = true;
    return true;
  }
  if (Length() >= capacity_) {
    if (index == entries_.size()) return false;  // worse than every entry of a full list
    // index is below the old size here, so it stays a valid position after the last entry goes.
    // With capacity 2, the values 1 (head), 2, 3 and a new 2.5 become 1, 2, 2.5.
    entries_.pop_back();
  }
  ListPoint p;
  p.x.assign(x, x + n);
  p.value = value;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::move(p));
  if (has_head_ && index == 0) head_is_extremum_ = true;
  return true;
}

void ExtremumList::PruneWhenFull() {
  if (Length() < capacity_) return;
  std::vector<ListPoint> kept;
  kept.reserve(entries_.size());
  std::size_t run_start = 0;
  int64_t in_run = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Compared with the first entry of the run, not the neighbour, so slowly rising values do not
    // chain into one long run. Moving an entry into kept leaves its value readable here.
    if (i == 0 || !SameValue(entries_[run_start].value, entries_[i].value)) {
      run_start = i;
      in_run = 0;
    }
    if (++in_run <= same_run_) kept.push_back(std::move(entries_[i]));
  }
  entries_ = std::move(kept);
}

void ExtremumList::Clear() { entries_.resize(has_head_ && !entries_.empty() ? 1 : 0); }

}  // namespace numora::qnopt
