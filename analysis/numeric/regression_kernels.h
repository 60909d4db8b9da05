// Least-squares kernels of the regression, curve-fitting and forecasting
// commands: multiple linear regression with its fit statistics, the best
// polynomial degree, and the polynomial forced through a given point.
//
// Indices are 1-based with a spare element 0; row i of a matrix argument is
// observation i. Arithmetic is in 80-bit reals. The routines show nothing and
// raise nothing of their own; a singular system is not an error.
//
// Snapping (a value becomes 0, or 1, when it is that within the routine's
// tolerance) tests against 0 relative to the terms that produced the value,
// never absolutely, so data of any scale keep their small values.
#pragma once

#include <cstdint>
#include <vector>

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
// only read. Solved by PivotedLeastSquares (pivoted_least_squares.h):
// Householder QR with column pivoting on the variables taken about their
// means and scaled, refined on the residuals; the statistics are summed from
// those residuals. Returns the variables (1..m, ascending) that are
// combinations of the constant and the other variables, whose coefficients
// the data cannot tell: they are left at 0 and the rest fitted without them
// (callers that report the equation refuse such data). `fitted`, when given,
// receives the fitted values in elements 1..n.
std::vector<std::int32_t> RegressionCore(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R,
                                         arraydd* fitted = nullptr);

// The same computation (the polynomial commands fit through PolynomialFit,
// polynomial_fit.h, whose powers of a centred and scaled x keep every degree
// up to 20 sound).
std::vector<std::int32_t> RegressionCorePoly(std::int32_t& n, std::int32_t& m, const arrayss& A, arraydd& R);

// The best polynomial degree (1..20) for the n points (X[i], Y[i]), chosen
// by Schwarz's criterion with McQuarrie's small-sample correction,
//   n ln(SSE / n) + k ln(n) n / (n - k - 2),  k = degree + 1,
// which penalises every further degree, over the degrees that leave
// n - k - 2 > 0; the lowest degree that fits exactly (residuals below 1e-15
// of the values) and still leaves a residual degree of freedom wins outright.
// Only degrees the points support (PolynomialFit::Fit) are chosen; 1 when
// there is none. Returns it in n and, as a real, in Y[0]; X and Y[1..n] are
// unchanged.
void LeastSquaresFitDriver(std::int32_t& n, arraydd& Y, arraydd& X);

class PolynomialFit;

// The degree LeastSquaresFitDriver answers for the n points (X[i], Y[i]),
// from their fit prepared up to degree min(kMaxFitDegree, n - 1) (as the
// driver prepares it), for a caller that uses that fit for more.
std::int32_t ChooseFitDegree(const PolynomialFit& fit, std::int32_t n, const arraydd& Y);

// Least-squares polynomial of degree m through (X0, Y0): D[i][1] = x_i - X0,
// D[i][2] = y_i on entry; C[1..m] := the coefficients of (x - X0)^1..^m,
// C[0] and C[m+1] := 0, fitted by QR on the powers of (x - X0) / max|x - X0|.
// D is overwritten with the normal system of the fit and n := m + 1; D and C
// are enlarged when they are too small to hold that. Returns false, with
// C[0..m+1] all 0, when the points do not determine the degree-m polynomial
// (fewer than m distinct x apart from X0, powers dependent to working
// precision, or coefficients beyond the range of the reals).
bool PolyFitThroughPoint(std::int32_t& n, std::int32_t& m, arrayss& D, double X0, double Y0, arraydd& C);

// Gauss-Jordan reduction of the augmented system A[1..nr][1..nc] (the last
// column is the right-hand side) on a private copy; X[0..nc] cleared, then
// X[1..nr] := the reduced last column. A is only read; a singular system
// moves on to the next column.
void SolveNormalSystem(std::int32_t& nr, std::int32_t& nc, const arrayss& A, arraydd& X);

}  // namespace numora
