#include "extensions/plot2d/plot_polylines.h"

#include <cmath>
#include <vector>

namespace numora::plot2d {

void ForEachPolyline(const PlotState& state, const PixelRect& plot, const PlotItem& item,
                     const std::function<void(std::span<const PixelPoint>)>& draw) {
  std::vector<PixelPoint> run;
  auto flush = [&] {
    if (run.size() >= 2) draw(run);
    run.clear();
  };
  for (std::size_t i = 0; i < item.Count(); ++i) {
    const double x = item.x[i], y = item.y[i];
    if (!std::isfinite(x) || !std::isfinite(y)) {
      flush();
      continue;
    }
    const MappedPoint m = MapPoint(state, plot, x, y);
    if (!run.empty() && item.cut && m.outside) flush();
    run.push_back({m.x, m.y});
  }
  flush();
}

}  // namespace numora::plot2d
