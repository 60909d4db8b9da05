// All real roots of one equation f(x) = 0 over a range that may reach
// +-1e50: geometric grids of trial magnitudes on each side of zero; the grid
// intervals searched further, split where f changes sign or |f| does not run
// smoothly across them, so that several roots between two grid points show
// as sign changes; sign changes bisected; continued-fraction root runs from
// grid points and from midpoints of grid intervals. The distinct roots are
// kept in a RootList.
//
// Beyond the list's own sameness rules, a candidate is the same root as an
// entry when f stays below eps between the two (a double root, or 0 and the
// runs from 1e-50 beside it). With exactness on, a small residual alone does
// not make a root: the candidate must sit at a sign change or a valley of
// |f| (followed downhill to one, if need be); a value that keeps falling to
// the end of the range (1/x far out) or a zero that stretches to it (an
// underflow: a zero beside a root other than 0 must end within the sameness
// scale) is none. A sign change whose value grows as the bisection closes in
// is a pole and no root.
//
// A pending run error of the engine stops the search (the roots found so far
// stay in the list).
#pragma once

#include <cstdint>
#include <functional>

#include "extensions/common/data_extension.h"
#include "extensions/opt/root_list.h"

namespace numora::qnopt {

struct RootSearchSettings {
  RootAcceptance accept;      // range, capacity, tolerances
  double min0 = 1e-50;        // smallest magnitude tried next to 0
  int64_t grid_points = 200;  // points of the grid on one side (half each when the range holds 0 inside)
};

// f(x); may be any function of one real.
using RootFunction = std::function<double(double)>;

// Z, the quotient that stands for a zero divisor in the continued fraction.
inline constexpr double kRootSearchZ = 1e50;

void SearchRoots(const RootSearchSettings& settings, const RootFunction& f, RootList& roots);

// A user script function solved for its parameter `solved`, the others held
// in its parameter vector: called directly by the search's inner loops.
struct ScriptRootFunction {
  ext::UserFunction f;
  int32_t solved = 0;
  // The calling thread's stack in the kernel and the call that takes it,
  // when the kernel has them: SearchRoots fills them on the thread it runs on.
  void* stack = nullptr;
  ext::RealCalDoubleOnFn call_on = nullptr;
  double operator()(double x) const {
    f.params[solved] = x;
    if (call_on) return call_on(stack, f.compiled, f.params);
    return ext::Evaluate(f, f.params);
  }
};

void SearchRoots(const RootSearchSettings& settings, const ScriptRootFunction& f, RootList& roots);

}  // namespace numora::qnopt
