// Root of y = f(x) by Thiele's continued-fraction interpolation of x as a
// function of y, evaluated at y = 0: at most 10 passes of 8 points each; the
// first three points of a pass are X0, X0 + 0.1 and X0 + 0.2, the others the
// latest estimate; a pass that does not reach |y| < eps hands its last
// estimate to the next as X0.
#pragma once

#include <functional>

namespace numora::ext {

// Puts a trial value into the solved-for variable's slot and returns the
// user function's value there.
using RootEvaluator = std::function<double(double trial)>;

// x: start value in, root estimate out. z stands for a quotient whose divisor
// is zero. Returns the pass in which it stopped (1..10; 10 also when no pass
// converged). A pending run error stops it before the next pass, with the
// current estimate in x and the last pass run as result (10 before the first).
int ContinuedFractionRoot(const RootEvaluator& evaluate, double& x, double eps, double z);

}  // namespace numora::ext
