// Linear least squares by Householder QR in 80-bit reals.
//
// The rows of the design, each followed by its right-hand side, come in
// blocks; each block is folded into the triangle of the rows before it (the
// QR of the triangle stacked on the block), so the work stays in cache and
// no copy of the whole design is kept.
//
// The columns come in a fixed order, and every leading group of them is a
// model of its own (the powers up to degree d are the first d + 1 columns):
// one factorisation answers all of them, because the triangle of the first
// k + 1 columns is the leading part of the whole triangle, and each model's
// residual sum of squares is a tail of the rotated right-hand side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace numora {

class HouseholderLeastSquares {
 public:
  // `count` columns: the design's, then the right-hand side.
  explicit HouseholderLeastSquares(std::int32_t count);

  // Folds in `rows` rows held column by column: column j of the block is
  // block[j * stride .. j * stride + rows - 1]. The block is overwritten.
  void AddRows(long double* block, std::size_t stride, std::size_t rows);

  // The number of leading design columns that are independent to working
  // precision: each keeps, apart from the columns before it, at least
  // `kIndependence` of its length.
  std::int32_t Independent() const;

  // Residual sum of squares of the model of the first k + 1 columns
  // (0 <= k < count - 1).
  long double Residual(std::int32_t k) const;

  // The coefficients of the model of the first k + 1 columns
  // (k < Independent()). A component of the right-hand side below 1e-15 of
  // its length is rounding noise and adds nothing.
  std::vector<long double> Solve(std::int32_t k) const;

  static constexpr long double kIndependence = 1e-12L;
  // A component of a rotated right-hand side below this fraction of its
  // length is rounding noise.
  static constexpr long double kNoise = 1e-15L;

 private:
  long double& T(std::int32_t i, std::int32_t j) { return t_[static_cast<std::size_t>(i) * count_ + j]; }
  long double T(std::int32_t i, std::int32_t j) const { return t_[static_cast<std::size_t>(i) * count_ + j]; }

  std::int32_t count_;
  std::vector<long double> t_;  // count x count upper triangle of [design | right side], row by row
  // Working room of AddRows, kept between blocks.
  std::vector<long double> dots_, next_;
  std::vector<double> pairs_;
};

}  // namespace numora
