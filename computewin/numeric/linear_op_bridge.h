// Solves a linear programme with LinearOP of LP.dll in the program folder.
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// The calling form of SimplexSolve (linear_programming.h); the three counts
// are not used and A is not changed. The objective constant A[0][n + 1] is
// not passed to the library, so X[0] holds the optimum without it. Writes
// X[0..n] on success; sets code to kLpNoSolution when LinearOP finds no
// solution and also when LP.dll cannot be loaded or lacks the export.
void LinearOpBridge(int dir, int m, int n, int count_le, int count_eq, int count_ge, int& code,
                    const arrays& A, const arrayi& kinds, arraysd& X);

}  // namespace numora
