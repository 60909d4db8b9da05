// Result points stored into an array of reals (the optarray option): one
// after another from element `begin` on, each as its n variable values
// followed by its function value. A point goes in only when it fits whole;
// the first that does not ends the storing. A too small array is no error.
#pragma once

#include <cstdint>

namespace numora::qnopt {

// points: point_count points of n + 1 reals each. Returns the index one past
// the last stored element (begin itself when nothing was stored, also for a
// negative begin, which stores nothing).
int64_t StoreResultPoints(double* data, int64_t count, int64_t begin, int32_t n, const double* points,
                          int64_t point_count);

}  // namespace numora::qnopt
