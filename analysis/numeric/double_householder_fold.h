// Householder QR of a tall design in doubles, folded in blocks of rows.
//
// The same folding as HouseholderLeastSquares (each block of rows is folded
// into the triangle of the rows before it, so no copy of the whole design is
// kept), in doubles, whose loops the processor runs several values at a
// time. The triangle is accurate to the doubles' precision only: callers use
// it to precondition work done in 80-bit reals, not as an answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace numora {

class DoubleHouseholderFold {
 public:
  explicit DoubleHouseholderFold(std::int32_t count);

  // Folds in `rows` rows held column by column: column j of the block is
  // block[j * stride .. j * stride + rows - 1]. The block is overwritten.
  void AddRows(double* block, std::size_t stride, std::size_t rows);

  // The triangle's entry (i, j), i <= j < count; 0 below the diagonal.
  double R(std::int32_t i, std::int32_t j) const { return t_[static_cast<std::size_t>(i) * count_ + j]; }

 private:
  double& T(std::int32_t i, std::int32_t j) { return t_[static_cast<std::size_t>(i) * count_ + j]; }

  std::int32_t count_;
  std::vector<double> t_;  // count x count upper triangle, row by row
};

}  // namespace numora
