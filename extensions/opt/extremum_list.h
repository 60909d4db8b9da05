// A bounded list of local extrema sorted by value, lowest first. A new point
// whose value and every coordinate are the same as an entry's (equal, or
// differing relative to their mean by less than a tolerance) is merged into
// that entry instead of being added; a full list gives up its worst entry for
// a better point. The minima list of the coordinate scan keeps the best point
// found as its first entry (its head), which the capacity does not count.
#pragma once

#include <cstdint>
#include <vector>

namespace numora::qnopt {

struct ListPoint {
  std::vector<double> x;
  double value = 0;
};

class ExtremumList {
 public:
  // capacity: entries besides the head; same_run: how many consecutive
  // entries of the same value may stand together after pruning; keep_lower:
  // a merged entry takes the new point only when its value is lower (a list
  // of minima), otherwise only when it is higher (maxima).
  ExtremumList(int64_t capacity, int64_t same_run, double same_eps, bool has_head, bool keep_lower);

  // The head as a plain point (not an extremum): a better extremum inserted
  // later takes its place instead of pushing it down the list.
  void SetHead(const double* x, int32_t n, double value);
  // A new best point that is no extremum: a head that is an extremum moves
  // down into the list.
  void ReplaceHead(const double* x, int32_t n, double value);
  // Merges or inserts; returns true when a new entry was added.
  bool Insert(const double* x, int32_t n, double value);
  // When the list holds its capacity: in every run of consecutive entries of
  // the same value, the entries after the first same_run are removed.
  void PruneWhenFull();
  // Removes every entry but the head.
  void Clear();

  const std::vector<ListPoint>& Entries() const { return entries_; }
  std::vector<ListPoint>& Entries() { return entries_; }
  // Entries besides the head.
  int64_t Length() const { return static_cast<int64_t>(entries_.size()) - (has_head_ && !entries_.empty()); }

  bool SameValue(double a, double b) const;
  bool SamePoint(const std::vector<double>& a, const double* b, int32_t n) const;

 private:
  int64_t capacity_;
  int64_t same_run_;
  double same_eps_;
  bool has_head_;
  bool keep_lower_;
  bool head_is_extremum_ = false;
  std::vector<ListPoint> entries_;
};

}  // namespace numora::qnopt
