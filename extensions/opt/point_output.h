// Handing result points of the searches to the script: printing them as
// result lines and storing them into an array of reals.
#pragma once

#include <cstdint>
#include <vector>

#include "extensions/common/data_extension.h"

namespace numora::qnopt {

struct OutputPoint {
  const double* x;  // n values
  double value;
};

// The first `count` of the points (list entries with x and value) as output
// points; all of them when fewer.
template <typename Entry>
std::vector<OutputPoint> FirstPoints(const std::vector<Entry>& entries, int64_t count) {
  std::vector<OutputPoint> points;
  for (const Entry& e : entries) {
    if (static_cast<int64_t>(points.size()) >= count) break;
    points.push_back({e.x.data(), e.value});
  }
  return points;
}

// True when the engine has an output key, so that printing shows something.
bool OutputKeyPresent();

// Prints the points as result lines (the value unpadded); returns how many
// were printed (0 without an output key).
int64_t PrintPoints(const std::vector<OutputPoint>& points, int32_t n);

// Stores the points one after another from `begin` on while each fits whole;
// returns the index one past the last stored element.
int64_t StorePoints(const ext::RealArray& array, int64_t begin, const std::vector<OutputPoint>& points,
                    int32_t n);

}  // namespace numora::qnopt
