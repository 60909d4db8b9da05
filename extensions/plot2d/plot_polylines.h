// How an item's points become what is drawn: each run of points joined by
// drawn segments is one polyline, so a dashed or dotted pen keeps its pattern
// along the whole curve instead of starting it again at every point.
//
// At the window's resolution a curve of millions of points is mostly many
// points per pixel column. Consecutive points in one column draw one vertical
// stroke from their lowest to their highest pixel, so the polyline keeps, per
// column, the first point, the lowest and the highest (in the order they came)
// and the last: the same pixels, with a few points per column instead of all
// of them. Dots keep one per distinct pixel. What is drawn is then bounded by
// the plot's size, not by the number of points.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "extensions/plot2d/plot_layout.h"

namespace numora::plot2d {

struct PixelPoint {
  int x = 0, y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// kPixels draws at the window's resolution (what the window uses);
// kEveryPoint hands on every point as mapped, for comparison.
enum class PlotDetail { kPixels, kEveryPoint };

// The most points handed to `draw` at once: a longer polyline goes on in the
// next call from the point the last one ended at.
inline constexpr std::size_t kPolylineChunk = 1 << 16;

// Calls `draw` once per polyline (two points or more) of a line item, in
// order. A point whose coordinates are not both finite breaks the curve: no
// segment leads to it or away from it. With the item's cut flag, the segment
// to a point outside the plot rectangle is left out (the next polyline starts
// at that point, as the pen moved there).
void ForEachPolyline(const PlotState& state, const PixelRect& plot, const PlotItem& item,
                     const std::function<void(std::span<const PixelPoint>)>& draw,
                     PlotDetail detail = PlotDetail::kPixels);

// Calls `draw` for each dot of a dots item, in order: points with both
// coordinates finite, less those outside the plot rectangle when the item
// cuts. At kPixels a pixel already dotted is not dotted again.
void ForEachDot(const PlotState& state, const PixelRect& plot, const PlotItem& item,
                const std::function<void(PixelPoint)>& draw, PlotDetail detail = PlotDetail::kPixels);

// What an item's pixels depend on: its points (where they are held, how many,
// and their generation), the plot's ranges, the plot rectangle, whether the
// item is joined and cut, and the detail. The pen is not part of it: pixels
// are drawn with the item's pen as it is when painted.
struct PixelKey {
  const double* x = nullptr;
  const double* y = nullptr;
  std::size_t count = 0;
  uint64_t generation = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  PixelRect plot;
  bool line = true, cut = true;
  PlotDetail detail = PlotDetail::kPixels;
  friend bool operator==(const PixelKey&, const PixelKey&) = default;
};
PixelKey PixelKeyOf(const PlotState& state, const PixelRect& plot, const PlotItem& item, PlotDetail detail);

// An item's pixels as painted: for a line item its polylines (as handed to
// `draw`, each ending at its entry of run_ends), for dots its dots.
struct ItemPixels {
  PixelKey key;
  std::vector<PixelPoint> points;
  std::vector<std::size_t> run_ends;
};

// The most pixels kept for an item; an item with more (a curve broken into
// millions of short pieces) is drawn again from its points at every paint.
inline constexpr std::size_t kMaxKeptPixels = std::size_t{1} << 20;

}  // namespace numora::plot2d
