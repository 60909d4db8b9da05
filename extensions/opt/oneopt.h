// qnopt::OneOpt(f, options...) and qnopt::ROneOpt(f, g, options...):
// minimisation of the user function f by walking snake-ordered grids around
// the best point (snake_search.h); ROneOpt keeps to the ranges of optrange
// and to points where g is not 0. Results and write-back as GOpt: the number
// of points stored into optarray when it was given, else the number printed,
// else 1 (0 without a best point); the best point and its value into the
// optstarter slots, the longest list into optbuf's slot, the most refinement
// iterations into optit's slot, the next free index into optarraybegin's.
//
// Run errors (level 2): 1 an argument is no user function with parameters,
// or (ROneOpt) f and g differ in parameter count, 2 a function assigns to its
// parameters, 3 no arguments or an option missing its values, 4 a keyword
// the function does not accept, 5 an option value out of bounds, a grid too
// large, (ROneOpt) a start outside the ranges or where g is 0, 6 out of
// memory, 7 optarray is no array of reals.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double OneOpt(int32_t m, double* xx, void* caller);
double ROneOpt(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
