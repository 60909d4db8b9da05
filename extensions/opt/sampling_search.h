// Global minimisation by random sampling on per-variable candidate grids.
// A phase runs sweeps; in a sweep each variable in turn takes every
// candidate of its grid while the others take random candidates, and every
// admissible point goes into a bounded list of distinct good points. The
// best entries are then refined (continued-fraction search for a stationary
// point, simplices formed from several entries, Nelder-Mead from single
// entries), the grids are adapted toward where the good points cluster, and
// phases repeat, each with half the sweeps of the one before, until a phase
// brings no improvement; the best entry is polished last. The refinements
// keep to the ranges and the constraint (KeptObjective).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "extensions/opt/nelder_mead.h"
#include "extensions/opt/point_list.h"

namespace numora::qnopt {

enum RefinementBits : uint32_t {
  kRefineSimplex = 1,
  kRefineDeepSimplex = 2,
  kRefineContinuedFraction = 4,
};

struct SamplingSettings {
  int64_t candidates = 100;  // N, per variable
  int64_t list_factor = 5;   // the list holds N times this many entries
  double eps = 1e-6;         // tolerance of the continued-fraction refinement
  int64_t sweeps = 16;       // sweeps of the first phase less one; halved after each phase
  double same_eps = 0.01;
  double same_abs = 0.001;
  double expand = 1.6;
  double contract = 0.5;
  bool fast = false;  // skip the refinements while sampling still improves
  int64_t deep = 20;  // entries (less one) each refinement visits; most deep simplices
  bool adapt = true;  // adapt the grids between phases
  double min0 = 1e-20;
  uint32_t refinements = kRefineSimplex;
};

struct SamplingProblem {
  Objective* f = nullptr;
  Objective* admissible = nullptr;  // not 0 = admissible; null: every point
  int32_t n = 0;
  std::vector<double> lower;
  std::vector<double> upper;
};

struct SamplingOutcome {
  PointList list;
  bool stopped = false;
};

// The random state's seed for each phase (a value in [0, 1)).
using SeedSource = std::function<double()>;

// starts: start points (n values each), refined and kept first.
// Throws std::bad_alloc when memory runs out.
SamplingOutcome SampleAndRefine(const SamplingProblem& problem, const SamplingSettings& settings,
                                const std::vector<std::vector<double>>& starts, const SeedSource& seed);

}  // namespace numora::qnopt
