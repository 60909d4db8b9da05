// Descriptive statistics of one pool of numbers: the sorts they rest on, the
// seventeen-item statistics vector and the dot product of two columns.
//
// Vectors are 1-based: element 0 is spare, data live in positions 1..n.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/numeric/arrays.h"

namespace numora {

// Uniform pseudo-random integer source: given n >= 1, returns 0..n-1.
using RandomIndex = std::function<std::int32_t(std::int32_t)>;

// Positions of the statistics vector (elements 1..17).
enum StatItem : int {
  kStatCount = 1,
  kStatSum,
  kStatMean,
  kStatMedian,
  kStatMode,
  kStatWeightedMean,
  kStatHarmonicMean,
  kStatGeometricMean,
  kStatMeanDeviation,
  kStatRange,
  kStatWeightedDeviation,
  kStatVariance,
  kStatStdDev,
  kStatStdError,
  kStatVariation,
  kStatSkewness,
  kStatKurtosis,
};
inline constexpr int kStatItems = 17;

// Items 1..17 in extended precision; element 0 unused.
using StatisticsVector = std::array<long double, kStatItems + 1>;

// The labels of the seventeen items, index 1..17 (index 0 is empty).
extern const std::array<const char*, kStatItems + 1> kStatLabels;

// Sorts a[lo..hi] (both ends included) ascending in place: Hoare partition
// around a pivot drawn with `random`.
void QuickSortDoubles(std::int32_t lo, std::int32_t hi, arrayd& a, const RandomIndex& random);

// Sorts a[1..n] descending in place, moving values without narrowing them.
void SortDescendingExt(std::int32_t n, arraydd& a);

// Takes a[1..n] (n >= 1), destroys their order and writes the statistics
// vector into a[1..17]; a must hold at least 18 elements.
void DescriptiveStats(std::int32_t n, arraydd& a);

// Statistics of every row and/or every column of the matrix x[1..rows][1..cols]
// (rows, cols >= 1), in a matrix holding x in rows 1..rows, columns 1..cols:
// the seventeen items of row i in columns cols+1..cols+17 of that row
// (`per_row`), those of column j in rows rows+1..rows+17 of that column
// (`per_column`). Only what it holds is allocated: rows + 20 rows with
// `per_column` (else rows + 1), cols + 20 columns with `per_row` (else
// cols + 1).
arrayss RowColumnStatistics(const arrayss& x, int rows, int cols, bool per_row, bool per_column);

// Sum over i = 1..n of a[i]*b[i], accumulated in 80-bit reals.
long double VectorDotProduct(std::int32_t n, const arraydd& a, const arraydd& b);

// Statistics of a pool a[1..n] of 80-bit reals, the same sums as
// DescriptiveStats: sorts it ascending first, so among equally frequent
// values the smallest is the mode.
StatisticsVector PooledStatistics(std::int32_t n, arraydd& a);

}  // namespace numora
