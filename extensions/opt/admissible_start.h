// A start point inside per-variable ranges where a constraint g is not 0,
// with the lowest objective f found: a snake-ordered grid walk around the
// start, repeated with a narrower grid while nothing admissible turned up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace numora::qnopt {

struct SnakeWalk {
  int64_t steps = 1000;          // evaluations per walk
  int64_t side = 3;              // grid values per variable
  int64_t total = 9;             // side^n
  double zero_magnitude = 1e-6;  // stands for a start coordinate of 0 when sizing its interval
  double expand = 64;            // first relative half-width E
  double contract = 0.5;         // applied to E after a walk without success
};

// f or g at a point of n values (the callee may change the values).
using PointFunction = std::function<double(double* x)>;

struct AdmissibleStart {
  bool found = false;
  std::vector<double> point;  // the best admissible point, or the start when none
  double value = 0;           // f there
};

// start: n values inside [lower, upper]. A walk ends early when the engine
// has a run error pending (the best point so far is kept).
AdmissibleStart FindAdmissibleStart(const SnakeWalk& walk, const std::vector<double>& lower,
                                    const std::vector<double>& upper, const std::vector<double>& start,
                                    const PointFunction& f, const PointFunction& g);

}  // namespace numora::qnopt
