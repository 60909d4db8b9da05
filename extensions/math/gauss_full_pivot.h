// Gauss elimination with complete pivoting for the nonlinear solver's linear
// systems.
#pragma once

namespace numora::math {

// Solves A z = b for the n x n row-major matrix A in place: z replaces b, A
// is destroyed. Returns 1, or 0 when the matrix is singular (a pivot whose
// absolute value added to 1 gives 1), when the solution is not finite (a
// NaN or an infinity in the system), or when the pivot record cannot be had
// (reported as "math::netn" level 2 code 7 through caller). The pivot is
// the first element of largest absolute value in row-by-row order; sums run
// in extended precision.
int GaussFullPivotSolve(double* a, double* b, int n, void* caller);

}  // namespace numora::math
