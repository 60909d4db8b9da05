// Standard scores (z-scores) of a block against the mean and sample standard
// deviation of all its values.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

struct StandardScores {
  double mean = 0;
  double sd = 0;  // 0 when every value is the same (or there is one)
  arrays z;       // same shape as the block, 1-based
};

// x[1..rows][1..cols]; z(i, j) = (x(i, j) - mean) / sd, or 0 everywhere when
// sd is 0.
StandardScores ComputeStandardScores(std::int32_t rows, std::int32_t cols, const arrays& x);

}  // namespace numora
