// How a line item's points become lines: each run of points joined by drawn
// segments is one polyline, so a dashed or dotted pen keeps its pattern along
// the whole curve instead of starting it again at every point.
#pragma once

#include <functional>
#include <span>

#include "extensions/plot2d/plot_layout.h"

namespace numora::plot2d {

struct PixelPoint {
  int x = 0, y = 0;
};

// Calls `draw` once per polyline (two points or more) of a line item, in
// order. A point whose coordinates are not both finite breaks the curve: no
// segment leads to it or away from it. With the item's cut flag, the segment
// to a point outside the plot rectangle is left out (the next polyline starts
// at that point, as the pen moved there).
void ForEachPolyline(const PlotState& state, const PixelRect& plot, const PlotItem& item,
                     const std::function<void(std::span<const PixelPoint>)>& draw);

}  // namespace numora::plot2d
