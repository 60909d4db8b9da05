// The points of the chart window's line series: X values kept in ascending
// order (a point goes after those with the same or a smaller X), Y values as
// they come.
#pragma once

#include <cstddef>
#include <vector>

namespace numora {

struct ChartPoint {
  double x = 0;
  double y = 0;

  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

class ChartSeries {
 public:
  void Clear() { points_.clear(); }
  void AddXY(double x, double y);
  // The same as AddXY for each point in turn, in one go: appended, then one
  // stable sort by X.
  void AddPoints(const std::vector<ChartPoint>& points);
  std::size_t Count() const { return points_.size(); }
  const std::vector<ChartPoint>& Points() const { return points_; }

 private:
  std::vector<ChartPoint> points_;
};

}  // namespace numora
