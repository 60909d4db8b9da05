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

void ChartSeries::AddPoints(const std::vector<ChartPoint>& points) {
  // The points held are in order already, so a stable sort of them all puts
  // each new point after those with the same or a smaller X, as AddXY does.
  points_.insert(points_.end(), points.begin(), points.end());
  const auto by_x = [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; };
  if (!std::is_sorted(points_.begin(), points_.end(), by_x)) std::stable_sort(points_.begin(), points_.end(), by_x);
}

}  // namespace numora
