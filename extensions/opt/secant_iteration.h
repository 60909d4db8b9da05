// A secant iteration for a system of k equations: around z the residuals are
// evaluated at z and at z + A e_l for each unknown l, and z moves to where the
// linear interpolation through these k + 1 points vanishes; A shrinks by a
// fixed factor after every iteration.
#pragma once

#include <cstdint>

#include "extensions/opt/residual_system.h"

namespace numora::qnopt {

struct SecantSettings {
  double first_step = 0.1;   // A of the first iteration
  double step_factor = 0.1;  // applied to A after each iteration
  double tolerance = 1e-7;   // on the largest residual
  int64_t max_iterations = 10000;
};

struct SecantOutcome {
  bool success = false;  // converged, ran out of iterations or was stopped: R tells
  double measure = 0;    // R at z (NaN when stopped)
};

// z: k values, moved in place. Fails when the interpolation has no single
// zero (the residual matrix is singular, or its weights sum to 1) or a
// residual is not finite.
SecantOutcome SecantIteration(ResidualSystem& system, int32_t k, double* z, const SecantSettings& settings);

}  // namespace numora::qnopt
