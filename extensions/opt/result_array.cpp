/*
 * Copies records of n + 1 reals between flat arrays.
 */
#include "extensions/opt/result_array.h"

#include <algorithm>

namespace numora::qnopt {

int64_t StoreResultPoints(double* data, int64_t count, int64_t begin, int32_t n, const double* points,
                          int64_t point_count) {
  if (begin < 0 || n < 0) return begin;
  int64_t at = begin;
  for (int64_t k = 0; k < point_count; ++k) {
    // With n = 2, count = 7 and begin = 0, two points fill 0 to 5; then 6 + 2 >= 7 ends the loop.
    if (at + n >= count) break;  // the point would reach past the last element
    const double* point = points + k * (int64_t{n} + 1);
    std::copy(point, point + n + 1, data + at);
    at += n + 1;
  }
  return at;
}

}  // namespace numora::qnopt
