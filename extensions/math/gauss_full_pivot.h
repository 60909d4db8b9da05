// Gauss elimination with complete pivoting for the nonlinear solver's linear
// systems.
#pragma once

namespace numora::math {

// Solves A z = b for the n x n row-major matrix A in place: z replaces b, A
// is destroyed, and pivot_column (n elements) records the column exchanges.
// Returns 1, or 0 when the matrix is singular (a pivot whose absolute value
// added to 1 gives 1) or when the solution is not finite (a NaN or an
// infinity in the system). The pivot is the first element of largest
// absolute value in row-by-row order; sums run in extended precision.
int GaussFullPivotSolve(double* a, double* b, int* pivot_column, int n);

}  // namespace numora::math
