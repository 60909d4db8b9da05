// Where the plot goes in the window: the plot rectangle left after the
// margins and the scale numbers, the mapping of plot coordinates to pixels,
// the scale texts and the rows of the legend. Text sizes come from the
// caller, so this stays free of any window toolkit.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extensions/plot2d/plot_state.h"

namespace numora::plot2d {

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct TextExtent {
  int width = 0, height = 0;
};
using TextMeasure = std::function<TextExtent(const std::u16string&)>;

struct PlotFrame {
  PixelRect plot;
  int intervals = 1;     // scale intervals (ScaleIntervals)
  int scale_width = 0;   // W: the widest y-scale text
  int scale_height = 0;  // H: the highest y-scale text
};

// The plot rectangle inside the client rectangle; nothing when the client
// area is narrower or lower than 1.5 borders, or no room is left.
std::optional<PlotFrame> PlotLayout(const PlotState& state, const PixelRect& client,
                                    const TextMeasure& measure);

// The number of scale intervals drawn: the plot's, but never more than the
// client area has pixels (more could not be told apart, and a huge count
// would keep the window busy painting).
int ScaleIntervals(const PlotState& state, const PixelRect& client);

// The scale number of mark i of n over lo..hi, multiplied by the ratio.
std::u16string ScaleText(double ratio, double lo, double hi, int i, int n, int digits);

// trunc(v) as an int, saturating; NaN gives 0.
inline int TruncPixels(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

struct MappedPoint {
  int x = 0, y = 0;
  bool outside = false;  // clamped to the plot rectangle
};
// Inline: painting maps every point of every item.
inline MappedPoint MapPoint(const PlotState& state, const PixelRect& plot, double x, double y) {
  MappedPoint m;
  const double fx = (x - state.xmin) / (state.xmax - state.xmin) * plot.Width();
  const double fy = (y - state.ymin) / (state.ymax - state.ymin) * plot.Height();
  m.outside = !std::isfinite(fx) || !std::isfinite(fy);
  m.x = plot.left + TruncPixels(fx);
  m.y = plot.bottom - TruncPixels(fy);
  if (m.x < plot.left || m.x > plot.right || m.y < plot.top || m.y > plot.bottom) m.outside = true;
  m.x = std::clamp(m.x, plot.left, plot.right);
  m.y = std::clamp(m.y, plot.top, plot.bottom);
  return m;
}

// The legend: per item its row (-1 for none); rows in order of first
// appearance, items with the same text sharing a row.
struct LegendRows {
  std::vector<int> row_of_item;
  int rows = 0;
};
LegendRows LegendRowsOf(const PlotState& state);

}  // namespace numora::plot2d
