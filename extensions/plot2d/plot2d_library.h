// The library QN2D32W: the qn2d module's entry, its state (the plot, the
// FunTimer records), its script functions and its two windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "extensions/common/extension_library.h"
#include "extensions/plot2d/engine_script_engine.h"
#include "extensions/plot2d/fun_timer_records.h"
#include "extensions/plot2d/plot_state.h"

namespace numora::plot2d {

class Qn2dWindows;

ext::ExtensionLibrary& Library();

// What the library keeps from load to unload.
struct Qn2dModule {
  PlotState plot;
  FunTimerRecords timers;
  EngineScriptEngine engine;
  Qn2dWindows* windows = nullptr;  // null when no window can be opened
};
Qn2dModule& Module();

// The script functions (registered under "qn2d::").
double FunTimer(int32_t m, double* xx, void* caller);
double Plot(int32_t m, double* xx, void* caller);
double PlotExe(int32_t m, double* xx, void* caller);
double RGB(int32_t m, double* xx, void* caller);

// (r & 255) + (g & 255) * 256 + (b & 255) * 65536 of the truncated values.
double RgbValue(double r, double g, double b);

}  // namespace numora::plot2d
