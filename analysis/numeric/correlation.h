// Two-column measures of the correlation commands. The columns are A[i][1]
// and A[i][2], i = 1..n; k, the number of columns, is accepted as callers
// pass it and not used.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Population covariance (divisor n), in 64-bit reals; 0 for no rows.
double Covariance(std::int32_t n, std::int32_t k, const arrays& A);

// Pearson correlation; 0 when either column has no spread.
long double CorrelationCoefficient(std::int32_t n, std::int32_t k, const arrayss& A);

// Returns the dot product of the columns; NormX, NormY := their Euclidean
// norms, Angle := the angle between them in radians (pi/2 when one column is
// all zero, 0 when both are), and A[0][0] := the square root of |dot|.
long double CorrelationAngle(std::int32_t n, arrayss& A, long double& NormX, long double& NormY,
                             long double& Angle);

}  // namespace numora
