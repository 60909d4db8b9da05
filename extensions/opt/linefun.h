// qnopt::linefun(f, K, I, S, c_1 .. c_n, x_1 .. x_n): maps the number I of
// a walk of K steps onto the snake-ordered grid around the centre c with
// relative half-width S (grid total K), writes the grid point into the slots
// x_1 .. x_n and returns f there (n = f's parameter count).
//
// Run errors (level 2): 1 the first argument is no user function, 2 it
// assigns to its parameters, 3 a wrong number of arguments, 4 K, I, S or
// the grid side out of bounds, 5 out of memory.
#pragma once

#include <cstdint>

namespace numora::qnopt {

double linefun(int32_t m, double* xx, void* caller);

}  // namespace numora::qnopt
