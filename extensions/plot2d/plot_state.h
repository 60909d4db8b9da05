// The plot the qn2d module draws: its settings, its items (curves and point
// sets, each produced by a script function) and its parameters. One state
// per library; the script thread changes it inside a script run and the plot
// window reads it, both only while they hold the engine's workspace lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace numora::plot2d {

struct ItemPixels;  // what painting last drew of an item (plot_polylines.h)

// The longest title, label and legend text kept, and the longest function name.
inline constexpr std::size_t kMaxText = 99;
inline constexpr std::size_t kMaxName = 79;
// The most points an item may be sampled at (Adots, the curve dialog's
// "绘图点数"): the samples are evaluated on the interface thread and held in
// memory, so a count like 2e9 would freeze the program and exhaust memory.
inline constexpr int32_t kMaxPlotPoints = 1'000'000;

struct PlotItem {
  int32_t kind = 0;     // kIgarray .. kIpfun
  std::u16string name;  // of its script function
  double function = 0;  // the function's handle (a real)
  std::u16string legend;
  bool visible = true;
  bool line = true;         // line, or dots
  bool cut = true;          // segments and dots outside the plot are left out
  bool active = false;      // refreshed by the plot timer
  double precision = 1e-6;  // tolerance of the implicit curve's root finder
  double range_a = -1, range_b = 1;
  int32_t dots_max = 10000;  // most points an implicit curve may hold
  int32_t points = 500;      // sample points, then points held
  bool has_arrays = false;   // x and y hold the item's points
  bool has_range = false;    // at least one point with finite coordinates
  std::vector<double> x, y;
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  uint32_t color = 0;     // 0x00BBGGRR
  int32_t thickness = 0;  // 0 .. 100
  int32_t shape = 0;      // line style 0..6 or dot shape 0..12
  // Counts the changes to x and y: whatever writes them steps it (NoteNewPoints),
  // so pixels kept from an earlier paint are not drawn from old points.
  uint64_t generation = 0;
  // The item's pixels as last painted, kept by painting and reused while the
  // points, the ranges and the plot rectangle stay the same.
  std::shared_ptr<const ItemPixels> pixels;

  // To be called after x or y were written.
  void NoteNewPoints() {
    ++generation;
    pixels.reset();
  }

  std::size_t Count() const { return x.size(); }
};

struct PlotParameter {
  std::u16string name;
  double function = 0;
  double value = 1;  // increment last used
};

struct PlotState {
  std::u16string title, x_label, y_label;
  bool y_dynamic = true;
  bool x_dynamic = false;
  double xmin = 0, xmax = 1, x_step = 0.1;
  double ymin = 0, ymax = 1, y_step = 0.1;
  int32_t border_pixels = 25;
  double ratio_x = 1, ratio_y = 1;
  bool grid = false;
  int32_t axis_numbers = 10;
  int32_t axis_digits = 3;
  int32_t legend_dx = 20, legend_dy = 20;
  int32_t axis_shape = 0;
  int32_t selected_item = -1;  // remembered by the data-selection dialog
  uint32_t mark_color = 0;
  int32_t mark_size = 10;
  int32_t timer_id = 5;
  int32_t timer_interval = 500;
  bool timer_on = false;
  std::vector<std::shared_ptr<PlotItem>> items;
  std::vector<PlotParameter> parameters;

  // Back to the values a freshly loaded library has.
  void Reset() { *this = PlotState{}; }
  // Index of the item, -1 when it is no longer in the list.
  int IndexOf(const PlotItem* item) const;
  void Remove(const PlotItem* item);
};

// A real truncated toward zero into an int32, saturating (NaN gives 0).
int32_t TruncToInt(double v);

}  // namespace numora::plot2d
