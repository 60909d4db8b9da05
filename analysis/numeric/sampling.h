// Sampling with replacement from a pool.
#pragma once

#include <cstdint>

#include "analysis/numeric/descriptive_stats.h"
#include "core/numeric/arrays.h"

namespace numora {

// m draws from a[1..n] (n >= 1): draw i copies a[random(n) + 1] into
// position i of the result (1-based, element 0 spare). m <= 0 draws nothing.
arrayd DrawSample(std::int32_t n, const arrayd& a, std::int32_t m, const RandomIndex& random);

}  // namespace numora
