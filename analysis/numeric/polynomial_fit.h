// Least-squares polynomials of one variable, for the curve-fitting and
// forecasting commands.
//
// The powers are taken of x centred on the middle of its range and scaled to
// [-1, 1], and the least-squares problem is solved by Householder QR, never
// through the normal equations (whose condition is the square of the powers'
// and ruins fits of high degree). One factorisation serves every degree up to
// the highest prepared: the powers of degree d are the leading d + 1 columns
// of the powers of any higher degree, and each degree's residual sum of
// squares is a tail of the rotated y.
//
// Many points are factorised in doubles, over Chebyshev polynomials of t
// (which stay far better conditioned than t's powers), and the triangle of
// the powers follows exactly from theirs. Each solution from that triangle
// is then refined on its residuals, summed in double-doubles, until it
// carries the digits of an 80-bit factorisation; the fitted values and their
// sums are taken in double-doubles too (polynomial_passes.h). Points whose Chebyshev triangle is
// too ill-conditioned for the refinement to converge quickly (or values
// beyond the doubles) are factorised in 80-bit reals instead.
//
// Vectors are 1-based: the points are X[1..n], Y[1..n].
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/numeric/householder_least_squares.h"
#include "analysis/numeric/polynomial_passes.h"
#include "core/numeric/arrays.h"

namespace numora {

class PolynomialFit {
 public:
  // Prepares the degrees 0..top for the points (X[i], Y[i]), i = 1..n. X
  // and Y are read where they are: they must outlive the fit, unchanged.
  PolynomialFit(std::int32_t n, const arraydd& X, const arraydd& Y, std::int32_t top);
  PolynomialFit(std::int32_t, arraydd&&, const arraydd&, std::int32_t) = delete;
  PolynomialFit(std::int32_t, const arraydd&, arraydd&&, std::int32_t) = delete;
  PolynomialFit(std::int32_t, arraydd&&, arraydd&&, std::int32_t) = delete;

  // The highest degree (at most top) whose least-squares polynomial these
  // points determine: below the number of distinct x values, with powers
  // that stay independent to working precision. 0 without points.
  std::int32_t DeterminedDegree() const { return determined_; }

  // Residual sum of squares of degree d, 0 <= d <= DeterminedDegree().
  long double Sse(std::int32_t d) const;

  // The fit of degree d in the layout of RegressionCorePoly's result vector
  // (R[0..d] the coefficients of 1, x, .., x^d, then the nine statistics);
  // R is enlarged to d + 10 elements when shorter. `fitted`, when given,
  // receives the fitted values in elements 1..n (computed from the scaled
  // powers, which stay accurate where x's own powers cancel). Where turning
  // the scaled fit into coefficients of x's own powers would cancel beyond
  // the working precision, the fit is made on x's own powers instead
  // (FitOwnPowers). Returns false, leaving both alone, when the points do not
  // support degree d: d above DeterminedDegree(), or coefficients of x's own
  // powers that the working precision cannot deliver either way (powers
  // beyond the range of the reals, or dependent to working precision).
  bool Fit(std::int32_t d, arraydd& R, arraydd* fitted = nullptr) const;

 private:
  // The fit of degree d >= 1 as a multiple regression on the powers x, ..,
  // x^d (PivotedLeastSquares: the columns scaled, pivoted, refined on the
  // residuals of the points themselves); false when a power leaves the
  // range of the reals or the powers are dependent to working precision.
  bool FitOwnPowers(std::int32_t d, arraydd& R, arraydd* fitted) const;

  // The points as the passes read them.
  polynomial_passes::Points Points() const;

  // Fit's pass over the points in 80-bit reals, for the 80-bit fold: the
  // fitted values of the polynomial a in t into `out` (when not null) and
  // their sums, as polynomial_passes::Fitted gives them.
  polynomial_passes::FitSums FittedSums(const std::vector<long double>& a, long double* out) const;

  // The fast path: the triangle from doubles, then the fit of the highest
  // determined degree refined (y_biggest: y's largest magnitude). False
  // leaves everything to the 80-bit fold.
  bool FactoriseInDoubles(long double y_biggest);

  // The coefficients of t^0..t^d (d <= determined_), with components of the
  // rotated y below rounding noise dropped.
  std::vector<long double> Solve(std::int32_t d) const;

  // One pass over the points: c, the Chebyshev coefficients of degree d,
  // corrected by the seminormal equations of the triangle on c's residuals
  // (summed in double-doubles). Returns the residual sum of squares after
  // the correction.
  long double Refine(std::int32_t d, std::vector<long double>& c) const;

  // The polynomial with the coefficients a of t^0..t^d, t = (x - centre) /
  // half_width, in powers of x, snapped; empty when a coefficient
  // leaves the range of the reals.
  std::vector<long double> PowerCoefficients(const std::vector<long double>& a) const;

  std::int32_t n_ = 0;
  std::int32_t top_ = 0;         // highest degree factorised
  std::int32_t determined_ = 0;  // see DeterminedDegree()
  long double centre_ = 0, half_width_ = 1;
  // x_i scaled to [-1, 1] (i = 0..n-1).
  long double Scaled(std::int32_t i) const { return (x_[i] - centre_) / half_width_; }
  // y's mean and squared length.
  long double y_mean_ = 0, y_length2_ = 0;

  const long double* x_ = nullptr;  // X[1..n] and Y[1..n], 0-based
  const long double* y_ = nullptr;
  std::optional<HouseholderLeastSquares> qr_;  // of t^0..t^top against y, in 80-bit reals

  // Factorised in doubles (qr_ empty), over the Chebyshev polynomials
  // T_0(t)..T_top(t): their triangle, row by row; the coefficients of each
  // T_k in powers of t (column k); and the refinement passes each solution
  // takes.
  std::vector<long double> cheb_r_, cheb_;
  std::int32_t passes_ = 0;
  // The refined fit of degree determined_: its Chebyshev coefficients, the
  // rotated y (the triangle times them) and its residual sum of squares.
  std::vector<long double> top_fit_, rotated_;
  long double top_sse_ = 0;
  // A power of two that brings y into [-1, 1]: the passes over the points
  // work on y in this unit.
  long double y_unit_ = 1;
  long double Tri(std::int32_t i, std::int32_t j) const {
    return cheb_r_[static_cast<std::size_t>(i) * (top_ + 1) + j];
  }
};

// The columns t^lowest .. t^highest of a polynomial's design matrix over the
// values t[0..rows), column-major: t^k starts at block + (k - lowest) * stride
// (stride >= rows). Each power is the one below it times t (t^0 = 1, t^1 = t).
void PowerColumns(const long double* t, std::int32_t rows, std::int32_t lowest, std::int32_t highest,
                  long double* block, std::size_t stride);

// The least-squares polynomial of degree d through the points (X[i], Y[i]),
// i = 1..n, into R as PolynomialFit::Fit does; false when the points do not
// support that degree.
bool PolynomialRegression(std::int32_t n, std::int32_t d, const arraydd& X, const arraydd& Y, arraydd& R);

}  // namespace numora
