// Matrix factorisations and inverses over extended (80-bit) matrices: LU, QR,
// the singular value decomposition, Gauss-Jordan inverses, left/right inverses
// and the Moore-Penrose inverse.
//
// Matrices are used 1-based (row 0 and column 0 spare) and allocated by the
// caller; nothing here checks sizes, shows anything or throws. Failure comes
// back as a result code, a flag or a status in element [0][0].
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Doolittle LU without pivoting, in place. Returns 1 with l unit lower and u
// upper triangular (input = l u, a holding both factors), or -1 when a pivot
// among a[1][1]..a[n-1][n-1] is negligible against the largest magnitude of
// its original row (elimination_snap.h; l and u not written).
int LuDecompose(int n, arrayss& a, arrayss& l, arrayss& u);

// Householder QR of the m x n matrix a (m >= n). Returns 1 with a holding R
// and q (m x m) orthogonal, input = q R; 0 when m < n (nothing written) or a
// column is zero on and below the diagonal.
int QrDecompose(int m, int n, arrayss& a, arrayss& q);

// a[1..n][1..m] := transpose of the m x n block, passed through double
// precision. a needs max(m, n) + 1 rows and columns.
void TransposeExt(int m, int n, arrayss& a);

// Gauss-Jordan inverse on a double work matrix (the input is rounded to
// double): InvertMatrix. flag = 0 on success; flag = 1 and a unchanged when
// singular.
void InvertGaussJordan(int n, arrayss& a, int& flag);

// Gauss-Jordan inverse in extended precision with partial pivoting. flag = 1
// when some column has no pivot that is not negligible against its row's
// scale; a then holds the right half of the partly reduced matrix. Elements
// snap to 0 and 1 relative to the terms that cancelled (elimination_snap.h).
void InvertExtended(int n, arrayss& a, int& flag);

// right := aT (a aT)^-1 (n x m) and left := (aT a)^-1 aT (n x m); each gets
// 1.0 in [0][0] on success and -1.0 when its product matrix has no inverse,
// the result then holding aT a aT. Both are found as the Moore-Penrose
// inverse (PseudoInverseSvd), which they equal where they exist: the right
// inverse when the rank PseudoInverseRank counts is m, the left when it is n.
// Memory in proportion to the m x n matrix. a is not changed; right and left
// need n rows and m columns (rows and columns 0..max(m, n) are cleared as far
// as they reach).
void GeneralizedInverseMinus(int m, int n, const arrayss& a, arrayss& right, arrayss& left);

// Rotation from fg[1] = f, fg[2] = g: cs[1] = cos, cs[2] = sin, fg[1] = the
// signed length d, fg[2] = the reconstruction value r.
void PlaneRotation(arraydd& fg, arraydd& cs);

// Writes the diagonal s and superdiagonal e into a and transposes the n x n v
// in place (its columns become rows).
void SvdStoreFactors(int m, int n, arrayss& a, arrayss& v, const arraydd& e, const arraydd& s);

// Singular value decomposition a = u S v of the m x n matrix a: a is replaced
// by S (s1 >= s2 >= ... >= 0 on the diagonal), u is the orthogonal m x m left
// factor (on a tall matrix its columns beyond n complete the basis) and v is
// n x n with the right singular vectors as its rows. u needs m rows and m
// columns. eps decides negligible elements.
// Returns 1, or -1 when m + n + 60 sweeps do not settle one singular value
// (a, u and v then hold the values reached).
int SingularValueDecompose(int m, int n, arrayss& a, arrayss& u, arrayss& v, long double eps);

// The tolerance the commands give the singular value decomposition: about ten
// units of extended precision, so that the factors are accurate to the last
// digit a report shows (a tolerance of 1e-9 leaves errors of that size).
inline constexpr long double kSvdEps = 1e-18L;

// The singular values of SingularValueDecompose (left in a the same way) and
// the determinants of its two factors, found without forming them: the
// factors are products of reflections (determinant -1), plane rotations (1),
// column negations and exchanges (-1), so det_v is the sign their count
// gives, and so is det_u when m <= n; det_u is 0 when m > n (only n columns
// of the left factor are formed, the others stay 0). Memory in proportion to
// the m x n matrix only. Returns as SingularValueDecompose.
int SingularValuesAndFactorSigns(int m, int n, arrayss& a, long double eps, int& det_u, int& det_v);

// The number of singular values that the Moore-Penrose inverse inverts: those
// above max(m, n) units of double precision times the largest, s1 (numpy's
// pinv cut-off). Smaller ones are rounding noise of a rank-deficient matrix.
// s holds the ordered singular values on its diagonal.
int PseudoInverseRank(int m, int n, const arrayss& s);

// ap := the Moore-Penrose inverse (n x m) of the m x n matrix a from its
// singular value decomposition, inverting the PseudoInverseRank largest
// singular values; a, u and v hold that decomposition afterwards. Only what
// the inverse needs is formed: u as above (m rows, min(m, n) columns) and the
// first min(n, m + 1) rows of v (it needs that many rows and n columns), so
// the memory stays in proportion to the m x n matrix.
// Returns 1, or -1 when the decomposition fails (ap not written).
int PseudoInverseSvd(int m, int n, arrayss& a, arrayss& ap, arrayss& u, arrayss& v, long double eps);

}  // namespace numora
