// Least-squares kernels of the regression, curve-fitting and forecasting
// commands: multiple linear regression with its fit statistics, the best
// polynomial degree, and the polynomial forced through a given point.
//
// Indices are 1-based with a spare element 0; row i of a matrix argument is
// observation i. Arithmetic is in 80-bit reals. The routines show nothing and
// raise nothing of their own; a singular normal system is not an error.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Layout of the result vector R of RegressionCore / RegressionCorePoly, as
// offsets past the m coefficients (R[0] is the intercept, R[1..m] the
// coefficients of x1..xm). The caller sizes R to at least m + 10 elements.
inline constexpr int kRegSse = 1;          // sum of (y - yfit)^2
inline constexpr int kRegSsr = 2;          // sum of (yfit - ymean)^2
inline constexpr int kRegSst = 3;          // sum of (y - ymean)^2
inline constexpr int kRegSseAgain = 4;     // SSE once more
inline constexpr int kRegSsrPlusSse = 5;   // SSR + SSE
inline constexpr int kRegMultipleR = 6;    // sqrt(SSR / (SSR + SSE)), 0 when SSR + SSE = 0
inline constexpr int kRegCorrelation = 7;  // correlation of y and yfit, 0 when undefined
inline constexpr int kRegZero = 8;         // always 0
inline constexpr int kRegDeviation = 9;    // sqrt(SSE / (m - 2)) when m > 2, else SSE

// The highest polynomial degree LeastSquaresFitDriver tries.
inline constexpr std::int32_t kMaxFitDegree = 20;

// Multiple linear least squares of y on x1..xm with an intercept.
// A[i][1..m] are the x values and A[i][m+1] the y value of observation i,
// i = 1..n (A has at least n + 1 rows and m + 2 columns). A, n and m are
// only read. Sums and reductions snap values within 1e-15 of 0 or 1.
void RegressionCore(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R);

// The same computation with the tolerance 1e-12, used for polynomial fits
// (A[i][k] = x_i^k).
void RegressionCorePoly(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R);

// The best polynomial degree for the n points (X[i], Y[i]): the lowest degree
// with the largest multiple correlation coefficient among 1..20, and never a
// degree of n or more (its normal system is singular). Returns it in n and,
// as a real, in Y[0]; X and Y[1..n] are unchanged. Fewer than two points
// answer 1.
void LeastSquaresFitDriver(std::int32_t& n, arraydd& Y, arraydd& X);

// Least-squares polynomial of degree m through (X0, Y0): D[i][1] = x_i - X0,
// D[i][2] = y_i on entry; C[1..m] := the coefficients of (x - X0)^1..^m,
// C[0] and C[m+1] := 0. D is overwritten with the normal system and n := m + 1.
// D and C are enlarged when they are too small to hold that.
void PolyFitThroughPoint(std::int32_t& n, std::int32_t& m, arrayss& D, double X0, double Y0, arraydd& C);

// Gauss-Jordan reduction of the augmented system A[1..nr][1..nc] (the last
// column is the right-hand side) on a private copy; X[0..nc] cleared, then
// X[1..nr] := the reduced last column. A is only read; a singular system
// moves on to the next column.
void SolveNormalSystem(std::int32_t& nr, std::int32_t& nc, const arrayss& A, arraydd& X);

}  // namespace numora
