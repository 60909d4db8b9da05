// Solvers for systems of linear equations, used by the linear-equation
// commands of the computation window.
//
// Everything is 1-based: matrix element [i][j] is equation i, coefficient of
// unknown j; an augmented matrix holds the constants in its last used column.
// Callers size matrices and vectors beyond the used range (row and column 0
// spare). Output vectors that are too short are lengthened.
//
// Precision: the four reductions work in 80-bit and store 32-bit results;
// FullPivotGaussSolve and ResidualProduct work on 64-bit data,
// RefineIllConditioned on 64-bit data in 80-bit arithmetic; SparseSystemSolve
// works in 80-bit.
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Markers put into x[0] when a reduction finds no solution (stored as 32-bit).
inline constexpr float kGaussJordanNoSolution = 1e30f;
inline constexpr float kExtendedNoSolution = 1e20f;

// Gauss-Jordan reduction of the augmented n x (n + 1) system A (left
// unchanged); x[1..n] receives the solution. As the reduction goes, a value
// within 1e-12 of the terms that cancelled in it is snapped to exactly 0, and
// one within 1e-12 of 1 to 1; an unknown within 1e-12 of the largest from 0 is
// 0. A column without a non-zero entry on or below the diagonal sets x[0] to
// kGaussJordanNoSolution.
void GaussJordanSolve(int n, const arrays& A, arraysd& x);

// Same reduction with the tolerance 1e-9, snapping to 1 on the pivot row only;
// failure sets x[0] to kExtendedNoSolution.
void SolveAugmentedExtended(int n, const arrays& A, arraysd& x);

// Gauss-Jordan reduction to echelon form of the m x n matrix A (left
// unchanged) whose column n holds the constants, i.e. m equations in n - 1
// unknowns. x[j] (j = 1 .. n - 1) receives the value of unknown j: the
// reduced constant of the row whose pivot lies in column j, 0 for an unknown
// without pivot. An equation that reduces to 0 = c with c non-zero sets x[0]
// to kGaussJordanNoSolution. Tolerance 1e-12, snapping as GaussJordanSolve.
void EchelonSolve(int m, int n, const arrays& A, arraysd& x);

// Same as EchelonSolve with the tolerance 1e-9 (snapping to 1 on the pivot
// row only); no solution sets x[0] to kExtendedNoSolution.
void SolveRectangularExtended(int m, int n, const arrays& A, arraysd& x);

// Gauss elimination with complete pivoting: A[1..n][1..n] coefficients
// (left eliminated), b[1..n] constants in and solution out. Returns 1, or -1
// when a pivot is negligible: not above n units of double precision times the
// magnitude its place had in A equilibrated by rows and columns (a matrix
// singular to working precision).
int FullPivotGaussSolve(int n, arrays& A, arrayd& b);

// C[i][j] := sum over l = 1 .. inner of A[i][l] * X[l][j], i = 1 .. m,
// j = 1 .. k, summed in 64-bit.
void ResidualProduct(int m, int inner, int k, const arrays& A, const arrays& X, arrays& C);

// Solution by an 80-bit factorisation followed by iterative refinement with
// residuals formed beyond 80 bits (SolveRefined, refined_solve.h), until the
// corrections settle (at least one correction, at most 100). A and b are left
// unchanged; x[1..n] receives the solution. Returns 1, or -1 when the matrix
// is singular to working precision or the largest correction, relative to the
// largest unknown, stays at or above tol.
int RefineIllConditioned(int n, const arrays& A, const arrayd& b, arrayd& x, double tol);

// Gauss elimination with complete pivoting in 80-bit: A is overwritten,
// b[1..n] constants in and solution out. Returns 1, or -1 when a pivot is
// 1e-9 or less in magnitude.
int SparseSystemSolve(int n, arrayss& A, arraydd& b);

}  // namespace numora
