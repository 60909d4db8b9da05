// The two routines of the Markov forecast: the state of a chain after k
// transitions, and its steady state from the balance equations.
//
// Indices are 1-based with row and column 0 spare; matrices are allocated by
// the caller. Nothing here shows anything or throws.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// P[i][j], i, j = 1..n, is the probability of passing from state i to state
// j. When k > 1: k := k - 1 and P becomes P to the power of the k passed in
// (one factor at a time up to the 16th power, by repeated squaring above, so
// that even 2e9 transitions take some 60 products); when k <= 1, P is left
// as it is (one transition). Then
// x[i] := sum over j of x0[j] * P[j][i], summed in 32-bit reals: the state
// after k transitions from x0. x needs n + 1 elements.
void MarkovSteps(std::int32_t n, std::int32_t& k, arrays& P, arraysd& x, const arraysd& x0);

// Gauss-Jordan reduction, in 80-bit reals on a private copy, of the m x n
// augmented system A[1..m][1..n] (the last column the right-hand side).
// x[0..n] := 0, then x[1..m] := the reduced right-hand side. A pivot within
// 1e-9 of 1 becomes 1 and an eliminated element below 1e-9 in magnitude
// becomes 0; a column without a non-zero element at or below the current
// row is skipped. x is enlarged when it is too small.
void MarkovSteadyState(std::int32_t m, std::int32_t n, const arrays& A, arraysd& x);

}  // namespace numora
