// qnopt::ROptIni(f, g, options...): a start point inside the ranges
// (optrange) where the constraint g is not 0, the one with the lowest f
// found on snake-ordered grid walks around the start. Returns 1 when such a
// point was found, else 0; prints the point found (or the start) with f
// there, and writes both into the optstarter slots.
//
// Run errors (level 2): 1 an argument is no user function with parameters,
// or f and g differ in parameter count, 2 a function assigns to its
// parameters, 3 fewer than 2 arguments or an option missing its values, 4 a
// keyword ROptIni does not accept, 5 an option value out of bounds, a grid
// too large, a range or a start point that is not valid, 6 out of memory.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double ROptIni(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
