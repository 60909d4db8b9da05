// Eigenvalue routines over extended (80-bit) matrices: reduction to upper
// Hessenberg form, the double-shift QR eigenvalues of a Hessenberg matrix,
// Householder tridiagonalisation and cyclic Jacobi rotations of a symmetric
// matrix, and the trace and norms of a rectangular matrix.
//
// Matrices and vectors are used 1-based (row 0 and column 0 spare) and are
// allocated by the caller; nothing here checks sizes, shows anything or throws.
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Replaces the n x n matrix a by an upper Hessenberg matrix similar to it
// (elimination with row and column interchanges). A column whose pivot is
// rounding noise against the matrix's largest magnitude is skipped and keeps
// its negligible elements.
void ReduceToHessenberg(int n, arrayss& a);

// All eigenvalues of the upper Hessenberg n x n matrix a (destroyed) by the
// double-shift QR method: u[i] real and v[i] imaginary parts, a complex pair
// in two consecutive elements, each value stored at the last row of the
// active block when it splits off. eps decides a negligible subdiagonal
// element, relative to its neighbours. Every tenth sweep without a split uses
// exceptional shifts. Returns 1, or -1 when n*n + 10 sweeps in a row do not
// split off the next eigenvalue (those found so far stay in u and v).
int HessenbergEigenQR(int n, arrayss& a, arraydd& u, arraydd& v, long double eps);

// Householder reduction of the symmetric n x n matrix a (only read): q is
// orthogonal with qT a q = t, b[1..n] the diagonal and c[1..n-1] the
// subdiagonal of t, c[n] = 0; t holds the full tridiagonal matrix. b and c
// need n + 1 elements. A row whose elements left of the diagonal are rounding
// noise against the matrix is taken as reduced.
void TridiagonalizeSymmetric(int n, const arrayss& a, arrayss& q, arrayss& t, arraydd& b, arraydd& c);

// Cyclic Jacobi method on the symmetric n x n matrix a: sweeps rotate away
// every off-diagonal element in turn (jacobi_eigen.cpp: in double-doubles,
// a few rows at a time) until none is left that is larger than
// eps times the geometric mean of its two diagonal elements (exact zeros are
// always negligible). Stopping relative to the diagonal, not to the matrix's
// norm, keeps small eigenvalues to high relative accuracy where the matrix
// determines them (a graded matrix, a positive definite one whose diagonal
// scaling is well conditioned). On return the diagonal of a holds the
// eigenvalues (unsorted) and column j of v the eigenvector of a[j][j]; the
// elements rotated away are exactly 0. Returns true on convergence, false
// when it would take more than jt rotations (a and v then hold the state
// reached).
bool JacobiEigen(int n, arrayss& a, arrayss& v, long double eps, int jt);

// trace := sum of a[i][i], i = 1..min(m, n); normF := the Frobenius norm;
// norm2 := the square root of the largest eigenvalue of aT a, that is the
// largest singular value of a. a[0][0] receives the trace of aT a (the sum of
// the squares of the elements); the m x n block of a is not changed. Memory in
// proportion to the m x n block.
void MatrixTraceNorms(int m, int n, arrayss& a, long double& trace, long double& norm2, long double& normF);

}  // namespace numora
