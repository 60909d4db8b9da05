/*
 * Measures how two data columns vary together, reading columns 1 and 2 of rows 1 to n. Covariance
 * and correlation first subtract the column means; the angle works on the raw values.
 */
#include "analysis/numeric/correlation.h"

#include <algorithm>
#include <cmath>

namespace numora {

// Divides by n, not n - 1: the pairs (1, 2) and (3, 6) give (2 + 2) / 2 = 2.
double Covariance(std::int32_t n, std::int32_t /*k*/, const arrays& A) {
  double mean1 = 0, mean2 = 0;
  if (n > 0) {
    for (std::int32_t i = 1; i <= n; ++i) {
      mean1 += A[i][1];
      mean2 += A[i][2];
    }
    mean1 /= n;
    mean2 /= n;
  }
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i) s += (A[i][1] - mean1) * (A[i][2] - mean2);
  return n != 0 ? s / n : 0.0;
}

long double CorrelationCoefficient(std::int32_t n, std::int32_t /*k*/, const arrayss& A) {
  long double mean1 = 0, mean2 = 0;
  if (n > 0) {
    for (std::int32_t i = 1; i <= n; ++i) {
      mean1 += A[i][1];
      mean2 += A[i][2];
    }
    mean1 /= n;
    mean2 /= n;
  }
  long double sxx = 0, syy = 0, sxy = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const long double dx = A[i][1] - mean1, dy = A[i][2] - mean2;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  const long double rx = std::sqrt(sxx), ry = std::sqrt(syy);
  // A constant column has no spread; 0 is returned instead of dividing by zero.
  if (rx == 0 || ry == 0) return 0;
  return sxy / (rx * ry);
}

long double CorrelationAngle(std::int32_t n, arrayss& A, long double& NormX, long double& NormY,
                             long double& Angle) {
  long double dot = 0, xx = 0, yy = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    dot += A[i][1] * A[i][2];
    xx += A[i][1] * A[i][1];
    yy += A[i][2] * A[i][2];
  }
  NormX = std::sqrt(xx);
  NormY = std::sqrt(yy);
  // Overwrites element (0, 0) of the caller's matrix, outside the data rows.
  A[0][0] = std::sqrt(std::fabs(dot));
  long double cosine = 0;
  if (NormX != 0 && NormY != 0) cosine = dot / (NormX * NormY);
  // Two zero columns count as parallel, angle 0; a single zero column keeps cosine 0, angle pi/2.
  if (NormX == 0 && NormY == 0 && dot == 0) cosine = 1;
  // Parallel columns can round the cosine just past 1; the radicand is kept
  // from going negative so they give 0 (or pi) rather than an invalid result.
  Angle = std::atan2(std::sqrt(std::max(0.0L, 1 - cosine * cosine)), cosine);
  return dot;
}

}  // namespace numora
