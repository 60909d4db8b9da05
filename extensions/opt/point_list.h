// A bounded list of points sorted by value, lowest first, that keeps one
// entry per neighbourhood: two points are the same when every coordinate is
// equal, or differs relative to the pair's mean by less than `same_eps`, or
// absolutely by less than `same_abs`. A same point with a lower value takes
// the entry's place; a full list gives up its worst entry for a better
// point. Each entry carries marks of the refinements already run from it.
#pragma once

#include <cstdint>
#include <vector>

namespace numora::qnopt {

struct MarkedPoint {
  std::vector<double> x;
  double value = 0;
  uint32_t marks = 0;
};

class PointList {
 public:
  PointList(int64_t capacity, double same_eps, double same_abs)
      : capacity_(capacity), same_eps_(same_eps), same_abs_(same_abs) {}

  // Points whose value is not finite are ignored. True when a new point was
  // added (not when it was merged into an entry, took the place of a later
  // entry of the same point, or was dropped).
  bool Insert(const double* x, int32_t n, double value, uint32_t marks = 0);
  bool Same(const double* a, const double* b, int32_t n) const;

  const std::vector<MarkedPoint>& Entries() const { return entries_; }
  std::vector<MarkedPoint>& Entries() { return entries_; }
  bool Empty() const { return entries_.empty(); }
  int64_t Size() const { return static_cast<int64_t>(entries_.size()); }
  int64_t Capacity() const { return capacity_; }
  void Clear() { entries_.clear(); }
  void RemoveFirst() { entries_.erase(entries_.begin()); }

 private:
  int64_t capacity_;
  double same_eps_;
  double same_abs_;
  std::vector<MarkedPoint> entries_;
};

}  // namespace numora::qnopt
