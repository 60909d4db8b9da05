// Householder QR decomposition and the least-squares solver built on it, in
// 80-bit arithmetic. Everything is 1-based (row and column 0 spare).
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Replaces the m x n matrix A (m >= n) by R and puts the m x m orthogonal
// factor into Q (lengthened when too small), so that A(before) = Q * R.
// Returns 1, or -1 when m < n or a column to be reflected is zero or
// negligible (1 + |norm| == 1).
int HouseholderQR(int m, int n, arrayss& A, arrayss& Q);

// Least-squares solution of m equations in n unknowns: b[1..m] constants in,
// b[1..n] solution out; A is overwritten by R. Q is work space for square
// systems; tall systems apply the reflections to b without forming Q and
// leave Q alone. Returns 1, or -1 with b unchanged when the decomposition
// fails or R has a zero or negligible diagonal element (rank-deficient A).
int LeastSquaresSolve(int m, int n, arrayss& A, arrayss& Q, arraydd& b);

}  // namespace numora
