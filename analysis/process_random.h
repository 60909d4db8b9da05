// The pivot and draw source of the analysis commands: the process-wide
// generator (platform/random.h), as the injectable RandomIndex the numerical
// routines take.
#pragma once

#include <cstdint>

#include "analysis/numeric/descriptive_stats.h"
#include "platform/random.h"

namespace numora {

inline RandomIndex ProcessRandom() {
  return [](std::int32_t n) { return Rng().Below(n); };
}

}  // namespace numora
