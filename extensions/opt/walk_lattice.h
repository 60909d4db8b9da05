// The multiplier that spreads a walk of N steps over an n-dimensional grid.
//
// A walk takes the grid point numbered floor(k P / N) at step k (P = L^n
// points, L per variable). Its digits are then those of a rank-1 lattice:
// variable n (the slowest digit) takes floor(L r_0 / N) and variable n - j
// takes floor(L r_j / N), with r_j = k g^j mod N and g = L mod N (up to the
// snake's reversals). When g is 1, every digit is the same and the walk only
// visits the grid's diagonal; a g whose lattice points lie far apart covers
// the whole grid. WalkGridFor (snake_grid.h) picks the side L so that
// L mod N is such a g.
#pragma once

#include <cstdint>

namespace numora::qnopt {

// A multiplier g in [1, N) prime to N whose lattice {k (1, g, ..., g^(n-1)) / N
// mod 1 : k < N} keeps its points far apart (the shortest distance between
// two of them on the unit torus, largest among a spread of candidates).
// 1 when N < 3 or n < 2.
int64_t WalkLatticeMultiplier(int64_t steps, int32_t n);

}  // namespace numora::qnopt
