// Global minimisation by coordinate scans. Around the best point found so far
// each variable is walked across the interval x - |x| E .. x + |x| E with a
// step that grows on smooth stretches and shrinks toward extrema; three
// samples that bracket an extremum start a continued-fraction refinement, and
// the local minima and maxima found go into two bounded lists. After every
// sweep E shrinks, until a sweep no longer improves the best value. A
// constrained search keeps to per-variable ranges and accepts only points
// where a second function is not 0; its refinements keep to them too.
#pragma once

#include <cstdint>
#include <vector>

#include "extensions/opt/extremum_list.h"
#include "extensions/opt/list_search_settings.h"
#include "extensions/opt/nelder_mead.h"
#include "extensions/opt/search_ranges.h"

namespace numora::qnopt {

// steps: the base steps across an interval.
struct ScanSettings : ListSearchSettings {
  int32_t mode = 0;          // 0 best point only; 1 also list entries; 2 as 1, lists emptied per sweep
  double step_factor = 1.5;  // growth and shrink of the scan step
  double revisit = 1;        // a list entry is scanned again once E fell below (1 - revisit) times its E
  bool circles = false;      // also walk pairs of variables along circles
};

struct ScanOutcome {
  ExtremumList minima;  // the head is the best point
  ExtremumList maxima;
  int64_t longest_list = 0;     // the largest length either list reached
  int64_t most_iterations = 0;  // the most iterations one refinement used
  int64_t sweeps = 0;
  bool stopped = false;  // f.Stopped() ended the search
};

// start: n values inside the ranges (and admissible) when constrained.
// Throws std::bad_alloc when memory runs out.
ScanOutcome CoordinateScan(Objective& f, int32_t n, const double* start, const ScanSettings& settings,
                           const SearchConstraint* constraint);

}  // namespace numora::qnopt
