// Minimisation by walking a snake-ordered grid as one sequence. Around the
// best point (and the next entries of the list of local minima) a walk of a
// fixed number of steps samples the grid of relative half-width E; the
// points where the walk passes a local minimum become candidates, which are
// refined by continued fractions and filed into the bounded list of minima.
// E shrinks after every sweep until a sweep no longer improves the best
// value. A constrained search keeps to per-variable ranges and counts only
// points where a second function is not 0.
#pragma once

#include <cstdint>
#include <vector>

#include "extensions/opt/extremum_list.h"
#include "extensions/opt/list_search_settings.h"
#include "extensions/opt/nelder_mead.h"
#include "extensions/opt/search_ranges.h"

namespace numora::qnopt {

// steps: the walk steps per centre; list_capacity: of the minima list (its
// head aside) and of the candidate list.
struct SnakeSearchSettings : ListSearchSettings {
  int64_t side = 3;     // grid values per variable
  int64_t total = 9;    // side^n
  int64_t centres = 5;  // list entries walked around per sweep, the best point first; 0: all
  bool fast = false;    // candidates go into the list unrefined
  bool refine = true;   // off: candidates are not refined (only those better than the best count)
};

struct SnakeOutcome {
  ExtremumList minima;          // the head is the best point
  int64_t longest_list = 0;     // the largest length the minima or the candidate list reached
  int64_t most_iterations = 0;  // the most iterations one refinement used
  int64_t sweeps = 0;
  bool stopped = false;  // f.Stopped() ended the search
};

// start: n values (inside the ranges and admissible when constrained).
// Throws std::bad_alloc when memory runs out.
SnakeOutcome SnakeSearch(Objective& f, int32_t n, const double* start, const SnakeSearchSettings& settings,
                         const SearchConstraint* constraint);

}  // namespace numora::qnopt
