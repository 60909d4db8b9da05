// The least-absolute-deviation straight line and its helpers, in 64-bit
// reals. Vectors are 1-based with a spare element 0.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Sorts V[1..n] ascending in place (heap sort). Fewer than two elements are
// already sorted and are left alone.
void HeapSortDoubles(std::int32_t n, arrayd& V);

// The balance of a trial slope t over the points (x_j, y_j), j = 1..n:
// the intercept is the median of y - t x, and the result is the sum of
// sign(y - (t x + intercept)) * x. Also gives that intercept and the sum of
// the absolute deviations.
struct SlopeBalance {
  double balance = 0;
  double intercept = 0;
  double deviation_sum = 0;
};
SlopeBalance LadSlopeBalance(double t, std::int32_t n, const arrayd& x, const arrayd& y);

// The line y = A + B x that minimises the sum of |y - (B x + A)| over the n
// points (X[i], Y[i]); MeanAbsDev := that sum / n. X and Y are only read.
//
// The minimum is exact: some optimal line passes through two of the points,
// and the search walks from such a line to a better one by turning it about
// one of its points to the best slope there (a weighted median of the slopes
// to the other points), until a turn about every point on the line gains
// nothing, which proves the line optimal. Each step is linear in n.
//
// One point gives the horizontal line through it; no point gives A = B = 0
// and leaves MeanAbsDev alone. When all x are equal the answer is the
// horizontal line through the median of y (the mean of the two middle
// values for an even count).
void LadRegression(const arrayd& X, const arrayd& Y, std::int32_t n, double& A, double& B,
                   double& MeanAbsDev);

}  // namespace numora
