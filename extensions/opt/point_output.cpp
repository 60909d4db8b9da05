/*
 * Hands result points on in two ways: as printed lines, or packed into one flat buffer for
 * StoreResultPoints.
 */
#include "extensions/opt/point_output.h"

#include "extensions/common/kernel_api.h"
#include "extensions/opt/result_array.h"
#include "extensions/opt/result_output.h"
#include "outside/engine/abi.h"

namespace numora::qnopt {

bool OutputKeyPresent() {
  const ext::KernelApi& k = ext::Kernel();
  // The export pointer is tested first because calling it unbound would crash.
  return k.SearchKey && k.SearchKey("QnMessage", 9, TVX_KEY_SINK) != nullptr;
}

int64_t PrintPoints(const std::vector<OutputPoint>& points, int32_t n) {
  if (points.empty() || !OutputKeyPresent()) return 0;
  for (const OutputPoint& p : points) PrintResultPoint(p.x, n, p.value, false);
  return static_cast<int64_t>(points.size());
}

int64_t StorePoints(const ext::RealArray& array, int64_t begin, const std::vector<OutputPoint>& points,
                    int32_t n) {
  // StoreResultPoints reads records of n + 1 reals, so two points with n = 2 become x0 x1 value x0
  // x1 value, 6 reals.
  std::vector<double> packed;
  packed.reserve(points.size() * (static_cast<std::size_t>(n) + 1));
  for (const OutputPoint& p : points) {
    packed.insert(packed.end(), p.x, p.x + n);
    packed.push_back(p.value);
  }
  return StoreResultPoints(array.data, array.count, begin, n, packed.data(),
                           static_cast<int64_t>(points.size()));
}

}  // namespace numora::qnopt
