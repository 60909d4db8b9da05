// qnopt::solve(f, options...): solutions of a system of k equations written
// as one user function of 2k parameters, the k unknowns followed by k slots
// into which f writes the residuals (see system_search.h). The solutions are
// printed (optout; with optoutmin, the best polished points when there is no
// solution) and stored into the optarray array; the best solution and its
// root-mean-square residual go into the optstarter slots and the next free
// array index into optarraybegin's slot.
//
// Result: the number of solutions found.
//
// Run errors (level 2): 1 the first argument is no user function, 2 its
// parameter count is not a positive even number, 3 out of memory, 4 no
// arguments or an option missing its values, 5 a keyword solve does not
// accept, 6 an option value out of bounds.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double solve(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
