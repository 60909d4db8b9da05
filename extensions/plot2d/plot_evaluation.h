// Turning the plot items into points: sampling a function over the x range,
// a parametric curve over its parameter range, an implicit curve f(x, y) = 0
// by root finding along sweep lines in x and in y, and arrays that script
// functions hand back. Also the automatic axis ranges applied before painting.
#pragma once

#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

namespace numora::plot2d {

// The value that stands for a quotient with a zero divisor in the implicit
// curve's root finder.
inline constexpr double kRootZeroDivisor = 1e35;

// Evaluates the items of kinds Igarray, Iufun, Iifun and Ipfun in list order.
// An item whose function is gone is removed silently; one whose function now
// has another name, or the wrong form, or whose points cannot be had, is
// removed and the result is true (the caller reports it).
bool EvaluateItems(PlotState& state, ScriptEngine& engine);

// Refreshes the dynamic arrays (Iiarray, Ioarray): all of them, or in timer
// mode those whose active flag is on (a function that returns 0 then turns
// its item's flag off). True when an item was removed with a report.
enum class RefreshMode { kAll, kTimer };
bool RefreshDynamicArrays(PlotState& state, ScriptEngine& engine, RefreshMode mode);

// The plot timer's view of the items.
bool AnyActiveInputArray(const PlotState& state);
void ActivateInputArrays(PlotState& state);

// The ranges that follow the items (y first, then x), then an empty x or y
// range widened so that the plot can be mapped.
void ApplyAutomaticRanges(PlotState& state);

// Sampling positions: n points from a to b, the last one b itself.
double SamplePosition(double a, double b, int32_t i, int32_t n);

}  // namespace numora::plot2d
