// qnopt::Opt(f, options...): global minimisation by random sampling on
// geometric candidate grids with local refinements (see sampling_search.h).
// The best optnum entries of the list are printed (optout) and stored into
// the optarray array; the best point and its value go into the optstarter
// slots and the next free array index into optarraybegin's slot.
//
// Result: optnum when at least one admissible point was found, else 0.
//
// Run errors (level 2): 1 the first argument is no user function, 2 it has
// no parameters or assigns to them, 3 out of memory, 4 no arguments or an
// option missing its values, 5 a keyword Opt does not accept, 6 an option
// value out of bounds, 7 optconfun is no function of as many parameters that
// leaves its parameters alone.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double Opt(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
