// netn(f, x [, eps [, q [, h [, k]]]]): solves e nonlinear equations in e
// unknowns by a quasi-Newton iteration whose finite-difference step h
// shrinks by the factor q after every correction. f is a script function of
// 2e parameters (e >= 2) that stores F1(x) .. Fe(x) into its last e
// parameters; x is an array whose first e elements are the start and receive
// the result.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace numora::math {

struct NetnSettings {
  double eps = 1e-6;  // the residuals' largest absolute value must fall below it
  double q = 0.1;     // step reduction factor, 0 < q < 1
  double h = 0.1;     // first finite-difference step
  int64_t k = 100;    // iteration budget: at most k - 1 corrections
};

// The system as the iteration sees it: evaluates f on the parameter vector
// (x, then room for the residuals) and leaves F(x) in its second half.
using NetnSystem = std::function<void(double* params)>;
// True when the iteration must stop (a run error is pending).
using NetnStop = std::function<bool()>;

struct NetnOutcome {
  int64_t result = 0;     // corrections made; 0 budget spent; -1 singular; -2 vanishing denominator
  bool copy_back = true;  // false when x keeps its start values
};

// The iteration on x (e = x.size() unknowns); x receives the iterate to copy
// back. An allocation failure of the work block gives nothing.
bool NetnIterate(const NetnSystem& system, const NetnStop& stop, std::span<double> x, NetnSettings settings,
                 NetnOutcome& outcome);

// The script function; run errors "math::netn" level 2: 1 argument count,
// 2 f is no real function, 3 f's parameter count is odd or below 4, 4 x is
// no array, 5 x has fewer than e elements, 6 eps, q or k out of range, 7 no
// memory.
double Netn(int32_t m, double* xx, void* caller);

}  // namespace numora::math
