// Two interchangeable solvers of a linear programme in one calling form:
// SimplexSolve, a dense two-phase simplex method in 80-bit reals, and
// LinearOpBridge (linear_op_bridge.h), which hands the programme to the
// LinearOP export of LP.dll in the program folder.
//
// Programme layout (1-based, row and column 0 spare as everywhere):
//   A[0][1..n]   the cost coefficients, A[0][n + 1] a constant added to the
//                objective value (SimplexSolve only);
//   A[i][1..n]   the coefficients of constraint i = 1..m, A[i][n + 1] its
//                right-hand side;
//   kinds[1..m]  -1 less-or-equal, 0 equal, 1 greater-or-equal.
// Every variable is non-negative. dir < 0 minimises, dir >= 0 maximises.
// X receives X[0] the objective value and X[1..n] the variables; it is
// lengthened to n + 2 elements when shorter. The caller sets code to 0.
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Result codes of the two solvers.
enum LinearProgramCode : int {
  kLpSolved = 0,
  kLpArtificialStuck = 1,  // a constraint with all coefficients 0 and a non-zero right-hand side
  kLpInfeasible = 2,
  kLpNoSolution = 3,     // unbounded (SimplexSolve) or LinearOP failed (bridge)
  kLpTooManyPivots = 5,  // the optimisation phase exceeded kLpMaxSteps pivots
  kLpTooManyScans = 7,   // the feasibility phase exceeded kLpMaxSteps scans
};

inline constexpr int kLpMaxSteps = 3000;
// X[0] on codes 1, 2 and 3 of SimplexSolve.
inline constexpr float kLpNoValue = 3e38f;

// The common calling form of both solvers.
using LinearProgramSolver = void (*)(int dir, int m, int n, int count_le, int count_eq, int count_ge,
                                     int& code, const arrays& A, const arrayi& kinds, arraysd& X);

// Dense simplex method on its own 80-bit tableau; A is not changed. The three
// counts are the numbers of constraints of each kind; the tableau is sized
// from kinds, so counts that disagree with kinds cannot overrun it. Besides
// X[0..n] it writes X[n + 1], the number of feasibility scans made.
// Throws std::invalid_argument when A or kinds is too small for m and n.
void SimplexSolve(int dir, int m, int n, int count_le, int count_eq, int count_ge, int& code, const arrays& A,
                  const arrayi& kinds, arraysd& X);

}  // namespace numora
