// The extension libraries' test for a quantity too small to matter: adding
// its size to 1 leaves 1 (|t| at most about 1.1e-16, and 0). Doubles are
// added in double precision on this target: no wider intermediate to guard
// against.
#pragma once

#include <cmath>

namespace numora::ext {

inline bool NegligibleBesideOne(double t) { return 1.0 + std::fabs(t) == 1.0; }

}  // namespace numora::ext
