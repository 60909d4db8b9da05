// The interface of LP.dll: one export, LinearOP, that solves a linear
// programme over non-negative variables.
//
//   matrix     (m + 1) x (n + 1) 80-bit reals, row-major, rows of n + 1:
//              row 0 the objective coefficients (its last element unused),
//              rows 1..m the constraint coefficients then the right-hand side;
//   n, m       the numbers of variables and constraints;
//   kinds      m characters: '<' less-or-equal, '=' equal, '>' greater-or-equal;
//   direction  1 minimises, any other value maximises;
//   x          receives the n values of the variables;
//   objective  receives the optimal objective value.
// Returns 1 when an optimum was found, 0 otherwise (infeasible, unbounded,
// malformed input); the outputs are then left alone.
#pragma once

extern "C" {
using LinearOpFunction = int (*)(long double* matrix, int n, int m, char* kinds, int direction, double* x,
                                 double* objective);
}
