/*
 * Describes the qn2d module to the extension framework and implements its script functions.
 * QnDll32W hands the engine's calls to one ExtensionLibrary, built on first use from a description
 * whose setup and teardown create and destroy the windows. The script functions reach the plot,
 * the timer records and the windows through the single Module() object, and they go on without
 * windows when that pointer is null. In the script functions, m is one less than the number of
 * arguments in xx, so -1 means none.
 */
#include "extensions/plot2d/plot2d_library.h"

#include <vector>

#include "extensions/common/run_error.h"
#include "extensions/plot2d/plot_evaluation.h"
#include "extensions/plot2d/plot_keyword_parser.h"
#include "extensions/plot2d/plot_keywords.h"
#include "extensions/plot2d/qn2d_windows.h"

namespace numora::plot2d {

namespace {

using ext::KernelExport;
using ext::Table;

constexpr KernelExport kExports[] = {
    KernelExport::TestRunErr,      KernelExport::SetRunErr,
    KernelExport::GetFor,          KernelExport::RealCal,
    KernelExport::GetForStr,       KernelExport::SetFunction,
    KernelExport::SetConst,        KernelExport::DeleteConstOrFunction,
    KernelExport::InsertKey,       KernelExport::SearchKey,
    KernelExport::ExMsgWithTavrix,
};

const char16_t* const kTypeNames[] = {u"real_s"};
constexpr Table kLoadOrder[] = {Table::Functions, Table::RealConstants};
constexpr Table kUnloadOrder[] = {Table::Functions, Table::RealConstants};

const ext::FunctionEntry kFunctions[] = {
    {u"FunTimer", -2, &FunTimer},
    {u"Plot", -2, &Plot},
    {u"PlotExe", -1, &PlotExe},
    {u"RGB", 2, &RGB},
    {u"", 0, nullptr},
};

// The table is static because the description keeps a bare pointer to its elements.
const std::vector<ext::RealConstantEntry>& Constants() {
  static const std::vector<ext::RealConstantEntry> table = [] {
    std::vector<ext::RealConstantEntry> t;
    for (const NamedValue& c : PlotConstants()) t.push_back({c.name, c.value});
    t.push_back({u"", 0});
    return t;
  }();
  return table;
}

bool Setup() {
  Qn2dModule& m = Module();
  m.plot.Reset();
  m.windows = Qn2dWindows::Create(m.plot, m.engine, m.timers);
  return true;
}

// The windows go first, since they work on the plot and the timer records that are reset after
// them.
void Teardown() {
  Qn2dModule& m = Module();
  if (m.windows) {
    m.windows->CloseAll();
    delete m.windows;
    m.windows = nullptr;
  }
  m.plot.Reset();
  for (TimerRecord& t : m.timers.timers) t.active = false;
}

ext::LibraryDescription Description() {
  ext::LibraryDescription d;
  d.prefix = u"qn2d::";
  d.name_part_size = 24;
  d.exports = kExports;
  d.needs_use_tavrix = true;
  d.data_caption = u"QN2D";
  d.type_names = kTypeNames;
  d.failure_boxes_owned_by_focus = true;
  d.function_failure_caption = u"QN2D 注册实数函数失败！";
  d.constant_failure_caption = u"QN2D 注册实数常量失败！";
  d.load_order = kLoadOrder;
  d.unload_order = kUnloadOrder;
  d.functions = kFunctions;
  d.real_constants = Constants().data();
  d.setup = &Setup;
  d.teardown = &Teardown;
  return d;
}

}  // namespace

ext::ExtensionLibrary& Library() {
  // Declared before the library, so it is built first and destroyed last.
  static const ext::LibraryDescription description = Description();
  static ext::ExtensionLibrary library(description);
  return library;
}

Qn2dModule& Module() {
  static Qn2dModule module;
  return module;
}

double FunTimer(int32_t m, double* xx, void*) {
  if (ext::RunErrorPending()) return 0;
  // An argument that truncates to 2, such as 2.9, passes false to OpenFunTimer; another value or
  // no argument passes true. Testing m first avoids reading xx[0] when there are no arguments.
  const bool keep_open = m >= 0 && TruncToInt(xx[0]) == 2;
  if (Module().windows) Module().windows->OpenFunTimer(!keep_open);
  return 0;
}

double Plot(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  Qn2dModule& module = Module();
  PlotCall call;
  if (m >= 0) {
    const int32_t code =
        RunPlotKeywords(module.plot, module.engine,
                        std::span<const double>(xx, static_cast<std::size_t>(m) + 1), caller, call);
    // The timer is brought in line even when a keyword failed, because the error return comes
    // after it.
    if (module.windows) module.windows->SyncPlotTimer(call.timer);
    if (code != kPlotOk) return ext::RunError(2, u"qn2d::Plot", code, caller);
  }
  if (!call.show) return 0;
  // The window is opened before the items are evaluated and told afterwards whether an item was
  // dropped with a report.
  if (module.windows) module.windows->OpenPlot(call.auto_close);
  const bool reported = EvaluateItems(module.plot, module.engine);
  if (module.windows) module.windows->PlotEvaluated(reported);
  return 0;
}

double PlotExe(int32_t, double*, void*) {
  if (Module().windows) Module().windows->PostPlotRefresh();
  return 0;
}

// The mask wraps values instead of clamping them: 256 gives 0 and -1 gives 255. For example, (255,
// 128, 0) gives 255 + 32768 = 33023.
double RgbValue(double r, double g, double b) {
  return (TruncToInt(r) & 255) + (TruncToInt(g) & 255) * 256.0 + (TruncToInt(b) & 255) * 65536.0;
}

double RGB(int32_t, double* xx, void*) {
  if (ext::RunErrorPending()) return 0;
  return RgbValue(xx[0], xx[1], xx[2]);
}

}  // namespace numora::plot2d

extern "C" __attribute__((visibility("default"))) int32_t QnDll32W(void* engine, int32_t flag,
                                                                   const char16_t* parameter) {
  return numora::plot2d::Library().Entry(engine, flag, parameter);
}
