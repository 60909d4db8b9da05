// Routines of the two-block operations: the plain double product, the
// element-wise sum or difference, the split of two number sets into common
// and other elements, and the two-sample u and t statistics.
//
// Matrices are 1-based (row 0 and column 0 spare) and allocated by the caller
// large enough for the sizes passed; sizes are only read. Nothing here shows
// anything or throws.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// c := a * b with a m x k, b k x n and c m x n, each element summed in double
// over l = 1..k in order; an element that is rounding noise against its terms
// (below kSnapDouble times the sum of their magnitudes) becomes 0. c must be a
// different matrix from a and b.
void MultiplyDouble(int m, int k, int n, const arrays& a, const arrays& b, arrays& c);

// c[i][j] := fa a[i][j] + fb b[i][j] (sign >= 0) or fa a[i][j] - fb b[i][j]
// (sign < 0) for i = 1..rows, j = 1..cols, computed in extended precision.
void AddSubtractMatrix(int sign, int fa, int fb, int rows, int cols, const arrays& a, const arrays& b,
                       arrays& c);

// The sets are a[1][1..n1] and b[1][1..n2]. An element is common when it
// equals (exactly) some element of the other set. Afterwards a[2][1..] holds
// the common elements of the first set and a[3][1..] its others, in input
// order, every occurrence listed; b[2], b[3] the same for the second set; the
// four counts go to a[2][0], a[3][0], b[2][0], b[3][0]. Rows 2 and 3 are
// cleared first. a and b need 4 rows and max(n1, n2) + 1 columns.
void CompareNumberSets(int n1, int n2, arrays& a, arrays& b);

// The two-sample u and t statistics of two pools of observations.
struct TwoSampleStatistics {
  std::int32_t n1 = 0, n2 = 0;
  double mean1 = 0, mean2 = 0;
  double sd1 = 0, sd2 = 0;  // sample standard deviations
  double u = 0;
  double pooled_sd = 0;
  double t = 0;
};

// x[1..n1] and y[1..n2]. A sample of one has deviation 0; u, the pooled
// deviation and t are 0 wherever their divisor would be 0.
TwoSampleStatistics TwoSampleTest(std::int32_t n1, const arrayd& x, std::int32_t n2, const arrayd& y);

// value rounded to four decimals: value x 10000 to the nearest integer, ties
// to even, divided by 10000.
double RoundToFourDecimals(double value);

}  // namespace numora
