// The shared array types of every numerical routine.
//
// Vectors are plain std::vector used 1-based (element 0 is spare or carries a
// routine's scalar result). Matrices are one contiguous block indexed
// m[row][column], also used 1-based with row 0 and column 0 spare; a large
// matrix is a large block (platform/large_blocks.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/large_blocks.h"

namespace numora {

template <class T>
class DynMatrix {
 public:
  DynMatrix() = default;
  DynMatrix(std::size_t rows, std::size_t cols) : rows_(rows), cols_(cols), data_(rows * cols) {}

  // Resizes keeping the values of the overlapping part; new elements are zero.
  void SetLength(std::size_t rows, std::size_t cols) {
    if (cols == cols_) {
      data_.resize(rows * cols);
      rows_ = rows;
      return;
    }
    std::vector<T, LargeAllocator<T>> next(rows * cols);
    const std::size_t r = std::min(rows, rows_), c = std::min(cols, cols_);
    for (std::size_t i = 0; i < r; ++i)
      std::copy_n(data_.data() + i * cols_, c, next.data() + i * cols);
    data_.swap(next);
    rows_ = rows;
    cols_ = cols;
  }

  // Sets every element to zero without changing the size.
  void Zero() { std::fill(data_.begin(), data_.end(), T{}); }

  T* operator[](std::size_t r) { return data_.data() + r * cols_; }
  const T* operator[](std::size_t r) const { return data_.data() + r * cols_; }

  std::size_t rows() const { return rows_; }
  std::size_t cols() const { return cols_; }
  bool empty() const { return data_.empty(); }

  void SwapRows(std::size_t a, std::size_t b) {
    if (a != b) std::swap_ranges((*this)[a], (*this)[a] + cols_, (*this)[b]);
  }

  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

  friend bool operator==(const DynMatrix&, const DynMatrix&) = default;

 private:
  std::size_t rows_ = 0;
  std::size_t cols_ = 0;
  std::vector<T, LargeAllocator<T>> data_;
};

using arrays = DynMatrix<double>;        // 64-bit reals
using arrayss = DynMatrix<long double>;  // 80-bit reals
using arrayid = DynMatrix<std::int32_t>;
using arrayd = std::vector<double>;
using arraydd = std::vector<long double>;
using arraysd = std::vector<float>;
using arrayi = std::vector<std::int32_t>;
using arraystr = std::vector<std::string>;

}  // namespace numora
