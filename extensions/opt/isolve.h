// qnopt::isolve(f, options...): the real roots of f = 0 in one chosen
// parameter of the user function f, the other parameters held at given
// values (optpara, optthis), over a range (optrange, default +-1e50).
// Returns the number of roots; prints them in ascending order (each line the
// parameters with the root substituted, then the residual) and stores them
// into optarray.
//
// Run errors (level 2): 1 the first argument is no user function, 2 it has
// no parameters, 3 it assigns to its parameters, 4 no arguments or an option
// missing its values, 5 a keyword isolve does not accept, 6 an option value
// out of bounds.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double isolve(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
