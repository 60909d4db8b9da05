// qnopt::GOpt(f, options...) and qnopt::RGOpt(f, g, options...): global
// minimisation by coordinate scans (see coordinate_scan.h); RGOpt keeps to
// the ranges of optrange and to points where g is not 0. The best point and
// the minima list are printed (optout, optnum lines) and stored into the
// optarray array; the best point and its value go into the optstarter
// slots, the longest list length into optbuf's slot, the most refinement
// iterations into optit's slot and the next free array index into
// optarraybegin's slot.
//
// Result: the number of entries stored into the array when optarray was
// given, else the number printed when anything was printed, else 1.
//
// Run errors (level 2): 1 an argument is no function with parameters, or f
// and g differ in parameter count; 2 a function assigns to its parameters;
// 3 no arguments or an option missing its values; 4 a keyword the function
// does not accept; 5 an option value out of bounds, or (RGOpt) a start
// outside the ranges or where g is 0; 6 out of memory; 7 optarray is not an
// array of reals.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double GOpt(int32_t m, double* xx, void* caller);
double RGOpt(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
