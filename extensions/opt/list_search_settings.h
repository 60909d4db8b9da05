// The settings the two list searches (coordinate scans and grid walks) have
// in common, with the same defaults; each search adds its own.
#pragma once

#include <cmath>
#include <cstdint>

namespace numora::qnopt {

struct ListSearchSettings {
  int64_t steps = 1000;        // steps across one interval (scans) or of one walk around a centre (walks)
  int64_t list_capacity = 10;  // entries of each list (the minima list's head aside)
  double eps = 1e-6;           // relative improvement that ends the search; stands for a 0 coordinate
  double dx = 1e-5;            // relative step of the refinement's difference quotients
  int64_t refine_limit = 10;   // iterations of one refinement
  int64_t same_run = 3;        // consecutive same-valued list entries kept
  double same_eps = 0.01;      // relative sameness of values and coordinates
  int64_t max_sweeps = 0;      // 0: no limit
  double expand = 64;          // E of the first sweep
  double contract = 0.5;       // factor applied to E after each sweep
};

// Whether a sweep that took the best value from `before` to `after` earns
// another: the value fell by more than eps relative to the size of the mean
// of the two (of `after` when that mean is 0). Relative to the size: a
// negative mean would otherwise end every search of a function with negative
// values after one sweep. Written so that NaN ends the search.
inline bool SweepImproved(double before, double after, double eps) {
  if (!(after < before)) return false;
  const double mean = (after + before) / 2;
  return std::fabs(after - before) / std::fabs(mean == 0 ? after : mean) > eps;
}

// Counts a finished sweep in `sweeps` and tells whether another follows: not
// once max_sweeps are done (0: no limit), else as SweepImproved says.
inline bool AnotherSweep(int64_t& sweeps, const ListSearchSettings& s, double before, double after) {
  ++sweeps;
  if (s.max_sweeps != 0 && sweeps >= s.max_sweeps) return false;
  return SweepImproved(before, after, s.eps);
}

}  // namespace numora::qnopt
