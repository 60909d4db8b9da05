// Correlation and covariance matrices of the columns of a block, and the
// partial matrix computed from either by signed minors.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Above this many columns the partial matrix is not computed.
inline constexpr int kMaxPartialColumns = 50;

// R[a][b] (1-based, p x p, both halves) := the correlation of columns a and b
// of D[1..n][1..p]; 0 on the row and column of a constant column.
arrayss CorrelationMatrix(int n, int p, const arrayss& D);

// C[a][b] := the population covariance (divisor n) of columns a and b.
arrays CovarianceMatrix(int n, int p, const arrays& D);

// P[a][b] := s * M_ab / sqrt(M_aa * M_bb), where M_xy is the determinant of
// the matrix without row x and column y and s is -1 for a + b even, +1 for
// odd; 0 when M_aa * M_bb is not positive. The diagonal comes out as -1.
arrayss PartialMatrix(int p, const arrayss& R);
arrays PartialMatrix(int p, const arrays& C);

}  // namespace numora
