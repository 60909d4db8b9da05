#include "core/chart_series.h"

#include <algorithm>

namespace numora {

void ChartSeries::AddXY(double x, double y) {
  // Plots add their points left to right: the common case is an append.
  if (points_.empty() || !(x < points_.back().x)) {
    points_.push_back({x, y});
    return;
  }
  const auto at = std::upper_bound(points_.begin(), points_.end(), x,
                                   [](double value, const ChartPoint& p) { return value < p.x; });
  points_.insert(at, {x, y});
}

}  // namespace numora
