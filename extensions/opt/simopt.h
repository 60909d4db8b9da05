// qnopt::SimOpt(f, options...): Nelder-Mead minimisation of the user function
// whose handle is the first argument. Returns the number of iterations; the
// centroid of the final simplex and its value are printed (optout) and
// written into the optstarter slots. After a run error inside the function
// (or the watchdog's stop) the centroid has no true value: the best vertex
// evaluated before the stop is shown instead, or nothing when there is none.
//
// Run errors (level 2): 1 no arguments or an option missing its values,
// 2 the first argument is no function with parameters, 3 a keyword SimOpt
// does not accept, 4 an option value out of bounds, 5 out of memory.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double SimOpt(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
