// Texts the plot window shows about its items.
#pragma once

#include <string>

#include "extensions/plot2d/plot_state.h"

namespace numora::plot2d {

// Per item: its name, "：", then its smallest and largest x and y, each
// number with 16 significant digits.
std::u16string ItemRangesText(const PlotState& state);

}  // namespace numora::plot2d
