// Runs the argument list of qn2d::Plot: keywords with their values, plot
// items with their options, plot parameters. The list stops at the first
// error; what was set before it stays set.
#pragma once

#include <cstdint>
#include <span>

#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

namespace numora::plot2d {

// Error codes of qn2d::Plot.
enum PlotError : int32_t {
  kPlotOk = 0,
  kPlotUnknownKey = 1,
  kPlotMissingValue = 2,
  kPlotValueOutOfRange = 3,
  kPlotNoFunction = 4,
  kPlotNoMemory = 5,
  kPlotBadString = 6,
};

// What a call asks for besides changing the state.
struct PlotCall {
  bool show = true;        // Inoshow clears it
  bool auto_close = true;  // Iauto / Ihand, for a window opened by this call
  bool timer = false;      // Itimer set the plot timer
};

int32_t RunPlotKeywords(PlotState& state, ScriptEngine& engine, std::span<const double> args, void* caller,
                        PlotCall& call);

}  // namespace numora::plot2d
