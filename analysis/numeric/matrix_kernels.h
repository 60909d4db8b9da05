// Elementary matrix routines: determinant, inverse, product, power,
// transpose, rank and the odd-order magic square.
//
// Matrices are used 1-based (row 0 and column 0 are spare) and are allocated
// by the caller large enough for the sizes passed; nothing here checks sizes,
// shows anything or throws. Singular cases come back as a flag or a zero.
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Determinant of the n x n matrix a by elimination with partial pivoting (rows
// exchanged for the largest pivot, the sign kept); 0 when a column has no
// nonzero pivot. a is not changed. Eliminated elements snap to 0 or 1 only
// within rounding noise of the terms that cancelled (elimination_snap.h).
long double DeterminantExt(int n, const arrayss& a);

// Gauss-Jordan inverse in place with partial pivoting. flag = 0 and a holds the
// inverse, or flag = 1 (a column without a pivot that is not negligible against
// its row's scale: a singular matrix) and a is left as it was.
void InvertMatrix(int n, arrays& a, int& flag);

// c := a * b with a m x k, b k x n and c m x n, each element summed in
// extended precision in order l = 1..k; an element that is rounding noise
// against its terms (elimination_snap.h) becomes 0. c must be a different matrix
// from a and b.
void MultiplyExt(int m, int k, int n, const arrayss& a, const arrayss& b, arrayss& c);

// Multiplies the n x n matrix a by itself k times, so a becomes a^(k+1);
// k <= 0 leaves the zero matrix.
void MatrixPower(int n, int k, arrays& a);

// t[1..n][1..m] := transpose of the m x n block a[1..m][1..n]; t needs n + 1
// rows and m + 1 columns.
void TransposeInto(int m, int n, const arrays& a, arrays& t);

// a[1..n][1..m] := transpose of the m x n block a[1..m][1..n]; a needs
// max(m, n) + 1 rows and columns. Elements outside the new block keep their values.
void TransposeMatrix(int m, int n, arrays& a);

// Reduces the m x n block of a to row-echelon form in place (partial pivoting,
// pivot rows scaled to a leading 1) and returns the number of rows holding a
// nonzero element. What is negligible against the scale of the data counts as
// 0, so the count is the numerical rank.
int MatrixRank(int m, int n, arrays& a);

// Fills a[1..n][1..n] (all zero on entry) by the staircase rule; magic is the
// common line sum n(n*n + 1)/2 and total the sum of all entries.
void MagicSquareOdd(int n, double& magic, double& total, arrays& a);

}  // namespace numora
