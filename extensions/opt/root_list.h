// The roots an all-roots search has found: (x, f(x)) pairs sorted by x, at
// most `capacity` of them. Two values count as one root when they are equal,
// when their difference relative to their mean (to x when the mean is 0) is
// below `same_eps` in size, or when it is below `same_abs` in size; the entry
// then keeps the pair with the smaller residual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace numora::qnopt {

struct RootEntry {
  double x;
  double y;
};

struct RootAcceptance {
  double lower = -1e50;  // roots outside [lower, upper] are rejected
  double upper = 1e50;
  int64_t capacity = 100;
  bool exact = true;  // only roots whose residual is below eps in size
  double eps = 1e-6;
  double same_eps = 0.001;
  double same_abs = 0;
};

class RootList {
 public:
  explicit RootList(const RootAcceptance& acceptance) : acceptance_(acceptance) {}

  // Records a candidate root x with value y; true when it was inserted as a
  // new entry (false when rejected or merged into an entry it is the same as).
  bool Record(double x, double y);

  // The steps of Record, for a search that judges a candidate further before
  // it becomes an entry:
  // whether the list takes the candidate at all (finite, inside the range,
  // room left, residual small enough when exactness is asked);
  bool Admits(double x, double y) const;
  // the entry x is the same root as, met on the walk to x's place;
  std::optional<std::size_t> SameEntry(double x) const;
  // that entry keeps whichever of the two has the smaller residual (the
  // entry on a tie), moved back into order;
  void Merge(std::size_t entry, double x, double y);
  // a new entry at x's place.
  void Insert(double x, double y);
  // The entries next to x's place: the last one below it and the first one
  // above it (equal x counts as above).
  std::optional<std::size_t> Below(double x) const;
  std::optional<std::size_t> Above(double x) const;

  // Whether the list holds its capacity of entries (and admits no more).
  bool Full() const { return static_cast<int64_t>(entries_.size()) >= acceptance_.capacity; }
  const std::vector<RootEntry>& Entries() const { return entries_; }
  bool Same(double a, double b) const;

 private:
  RootAcceptance acceptance_;
  std::vector<RootEntry> entries_;
};

}  // namespace numora::qnopt
