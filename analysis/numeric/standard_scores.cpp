/*
 * Standardises a block in two passes, the second needing the pooled mean from the first. The score
 * matrix is sized before the early returns.
 */
#include "analysis/numeric/standard_scores.h"

#include <cmath>

namespace numora {

StandardScores ComputeStandardScores(std::int32_t rows, std::int32_t cols, const arrays& x) {
  StandardScores out;
  out.z.SetLength(rows + 1, cols + 1);
  // Widened before multiplying, so a large block cannot overflow the 32-bit count.
  const double n = static_cast<double>(rows) * cols;
  if (n < 1) return out;
  // Pooled row by row, each row from left to right.
  double sum = 0;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) sum += x[i][j];
  out.mean = sum / n;
  double squares = 0;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) squares += (x[i][j] - out.mean) * (x[i][j] - out.mean);
  const double v = n > 1 ? squares / (n - 1) : squares;
  // A NaN variance fails this test too, giving sd 0 and no division below.
  out.sd = v >= 0 ? std::sqrt(v) : 0.0;
  if (out.sd == 0) return out;
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) out.z[i][j] = (x[i][j] - out.mean) / out.sd;
  return out;
}

}  // namespace numora
