// Refinement of a point toward a stationary point of a function of n
// variables: coordinate by coordinate, a zero of the forward difference
// quotient is sought by Thiele continued-fraction interpolation, until the
// sum of the absolute difference quotients falls below a tolerance or the
// iteration limit is reached. The point found is then classified by its
// second differences as a minimum, a maximum or neither.
#pragma once

#include <cstdint>

#include "extensions/opt/nelder_mead.h"

namespace numora::qnopt {

enum class Stationary : int32_t { kMinimum = -1, kNeither = 0, kMaximum = 1 };

struct RefineOutcome {
  int64_t iterations = 0;
  Stationary status = Stationary::kNeither;
};

// x: n values and one more slot, which receives f at the refined point.
// limit: the most iterations (at least 1); eps: tolerance on the sum of the
// absolute difference quotients; dx: relative step of the quotients (the
// step is dx itself for a coordinate equal to 0). f.Stopped() is polled
// before every iteration. A difference quotient that is not finite ends the
// refinement with kNeither.
RefineOutcome RefineByContinuedFraction(Objective& f, int32_t n, int64_t limit, double* x, double eps,
                                        double dx);

}  // namespace numora::qnopt
