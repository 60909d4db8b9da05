/*
 * Finds and removes plot items by address, not by name, and converts reals to int32.
 */
#include "extensions/plot2d/plot_state.h"

#include <cmath>

namespace numora::plot2d {

int PlotState::IndexOf(const PlotItem* item) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == item) return static_cast<int>(i);
  return -1;
}

void PlotState::Remove(const PlotItem* item) {
  const int i = IndexOf(item);
  if (i >= 0) items.erase(items.begin() + i);
}

int32_t TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  // Limits are tested before the cast, which is undefined for values out of range; -3.7 gives -3.
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace numora::plot2d
