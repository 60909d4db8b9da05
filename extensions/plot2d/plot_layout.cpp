/*
 * Computes geometry and keeps no state of its own. PlotLayout measures the y-scale texts, takes
 * the margins off the client rectangle and shrinks the rest to the chosen axis shape. The interval
 * count travels in PlotFrame so that painting draws the same marks that were measured here.
 * LegendRowsOf works separately, from the item list alone.
 */
#include "extensions/plot2d/plot_layout.h"

#include <algorithm>
#include <cmath>

#include "extensions/common/format_real.h"
#include "extensions/plot2d/plot_keywords.h"

namespace numora::plot2d {

std::u16string ScaleText(double ratio, double lo, double hi, int i, int n, int digits) {
  // The minimum keeps rounding from carrying the last mark past hi.
  return ext::FormatReal(digits, ratio * std::min(hi, lo + i * (hi - lo) / n));
}

int ScaleIntervals(const PlotState& state, const PixelRect& client) {
  // The inner 1 keeps the clamp bounds in order when the client area is empty.
  return std::clamp(state.axis_numbers, 1, std::max({client.Width(), client.Height(), 1}));
}

std::optional<PlotFrame> PlotLayout(const PlotState& state, const PixelRect& client,
                                    const TextMeasure& measure) {
  const double b = state.border_pixels;
  if (client.Width() < 1.5 * b || client.Height() < 1.5 * b) return std::nullopt;
  PlotFrame f;
  const int n = ScaleIntervals(state, client);
  f.intervals = n;
  for (int i = 0; i <= n; ++i) {
    const TextExtent e = measure(ScaleText(state.ratio_y, state.ymin, state.ymax, i, n, state.axis_digits));
    f.scale_width = std::max(f.scale_width, e.width);
    f.scale_height = std::max(f.scale_height, e.height);
  }
  const int border = state.border_pixels;
  const int h = f.scale_height;
  PixelRect& p = f.plot;
  p.left = client.left + border + f.scale_width + h;
  p.top = client.top + border + h;
  p.right = client.right - border;
  p.bottom = client.bottom - 2 * h - border;
  if (p.Width() <= 0 || p.Height() <= 0) return std::nullopt;
  if (state.axis_shape == kVaxissquare) {
    if (p.Width() > p.Height())
      p.right = p.left + p.Height();
    else
      p.bottom = p.top + p.Width();
  } else if (state.axis_shape == kVaxisequal) {
    const double a = (state.ymax - state.ymin) / (state.xmax - state.xmin);
    if (std::isfinite(a) && a > 0) {
      // Shrinks one side so that a unit is equally long on both axes. With a 400 by 300 plot, x
      // spanning 10 and y spanning 5, a is 0.5; 0.75 exceeds it, so the height becomes 200, or 40
      // pixels per unit each way.
      const double height = p.Height(), width = p.Width();
      if (height / width >= a)
        p.bottom = p.top + TruncPixels(a * width);
      else
        p.right = p.left + TruncPixels(height / a);
    }
  }
  return f;
}

LegendRows LegendRowsOf(const PlotState& state) {
  LegendRows rows;
  rows.row_of_item.assign(state.items.size(), -1);
  for (std::size_t i = 0; i < state.items.size(); ++i) {
    const PlotItem& item = *state.items[i];
    if (!item.visible || item.legend.empty()) continue;
    // The first earlier item with the same text lends its row number.
    for (std::size_t j = 0; j < i; ++j)
      if (rows.row_of_item[j] >= 0 && state.items[j]->legend == item.legend) {
        rows.row_of_item[i] = rows.row_of_item[j];
        break;
      }
    if (rows.row_of_item[i] < 0) rows.row_of_item[i] = rows.rows++;
  }
  return rows;
}

}  // namespace numora::plot2d
