// Linear least squares by Householder QR in 80-bit reals.
//
// The columns of the design come in a fixed order, and every leading group of
// them is a model of its own (the powers up to degree d are the first d + 1
// columns): one factorisation answers all of them, because the triangle of
// the first k + 1 columns is the leading part of the whole triangle, and each
// model's residual sum of squares is a tail of the rotated right-hand side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace numora {

class HouseholderLeastSquares {
 public:
  // `columns` holds `count` columns of `rows` values each, one after
  // another; the last column is the right-hand side. It is consumed.
  HouseholderLeastSquares(std::vector<long double> columns, std::size_t rows, std::int32_t count);

  // The number of leading design columns that are independent to working
  // precision: each keeps, apart from the columns before it, at least
  // `kIndependence` of its length.
  std::int32_t Independent() const { return independent_; }

  // Residual sum of squares of the model of the first k + 1 columns
  // (k < Independent()).
  long double Residual(std::int32_t k) const { return tail_[k]; }

  // The coefficients of the model of the first k + 1 columns
  // (k < Independent()). A component of the right-hand side below 1e-15 of
  // its length is rounding noise and adds nothing.
  std::vector<long double> Solve(std::int32_t k) const;

  static constexpr long double kIndependence = 1e-12L;

 private:
  std::int32_t size_ = 0;         // design columns
  std::int32_t independent_ = 0;  // see Independent()
  std::vector<long double> r_;    // size x size upper triangle, row by row
  std::vector<long double> qty_;  // Q^T b, elements 0..size-1
  std::vector<long double> tail_;
  long double length_ = 0;  // |b|
};

}  // namespace numora
