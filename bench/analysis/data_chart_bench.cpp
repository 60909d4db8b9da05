// The data chart (数据作图) of 300,000 rows whose X decreases: the whole
// command (cells read, points ordered by X, the chart filled) against the goal
// of half a second, and the series' ordering alone against the point-by-point
// sorted insert it replaced, timed once in the same run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analysis/condition_commands.h"
#include "core/chart_series.h"
#include "core/chart_window.h"
#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "bench/support/bench_support.h"

namespace numora {
namespace {

constexpr int kPoints = 300'000;

// X decreasing, every tenth X repeated, Y anything.
const std::vector<ChartPoint>& Points() {
  // Built at the first call and kept. main calls Points once before the benchmarks run, so that
  // building the points falls outside their timings.
  static const std::vector<ChartPoint> points = [] {
    std::vector<ChartPoint> p(kPoints);
    // The integer division drops the last digit: i = 0 gives 300000, i = 1 to 10 all give 299990,
    // and i = 299991 to 299999 give 0. Neighbouring points thus share an X in groups of ten, apart
    // from the first, which stands alone, and the last nine.
    for (int i = 0; i < kPoints; ++i) p[i] = {static_cast<double>((kPoints - i) / 10 * 10), i * 0.5};
    return p;
  }();
  return points;
}

void BM_ChartSeriesAddPoints(benchmark::State& state) {
  for (auto _ : state) {
    // A new series each time, so that the points are ordered from scratch and do not join those of
    // the previous iteration.
    ChartSeries s;
    s.AddPoints(Points());
    benchmark::DoNotOptimize(s.Points().data());
  }
}

void BM_ChartSeriesFormerAddXY(benchmark::State& state) {
  for (auto _ : state) {
    ChartSeries s;
    // Each point after the first has to go ahead of points with a larger X already in the series,
    // the costly direction for a sorted insert.
    for (const ChartPoint& p : Points()) s.AddXY(p.x, p.y);
    benchmark::DoNotOptimize(s.Points().data());
  }
}

// Members are built in the order declared, which the constructor relies on: ui exists before
// installed takes it, and doc and readings before wb.
struct Chart {
  Chart() : installed(ui), doc(4, kPoints + 2), wb(doc, readings) {
    zd.setObjectName("FrmZD");
    plot.setObjectName("Plot");
    wb.RegisterWindow("FrmZD", &zd);
    wb.RegisterWindow("Plot", &plot);
    TextBlock block(kPoints, 2);
    for (int i = 0; i < kPoints; ++i) {
      block.at(i, 0) = GeneralText(Points()[i].x);
      block.at(i, 1) = GeneralText(Points()[i].y);
    }
    doc.WriteBlock(1, 1, block);
    // The right and bottom edges lie one past the block: 3 and 300001 stand for columns 1 to 2 and
    // rows 1 to 300000.
    readings.rect = {1, 1, 3, kPoints + 1};
  }
  ScriptedUi ui{[](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }};
  ScopedUi installed;
  GridDocument doc;
  FixedGridReadings readings;
  Workbench wb;
  TFrmZD zd;
  TPlot plot;
};

std::unique_ptr<Chart> g_chart;  // freed before the application

void BM_DataChartCommand(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; the
  // windows and the 600,000 filled cells are made once, outside the timed loop.
  if (!g_chart) g_chart = std::make_unique<Chart>();
  Chart& c = *g_chart;
  for (auto _ : state) {
    // Both dialogs are scripted before Run, because the command opens them while it runs.
    c.ui.ExpectModal("FrmZD", [&](QWidget*) {
      FieldPickerState& s = c.zd.State();
      s.FormShow();
      s.ListBox1.item_index = 1;
      s.SpeedButton5Click();  // Y: column 2
      s.ListBox1.item_index = 0;
      s.SpeedButton2Click();  // X: column 1
      return 0;
    });
    c.ui.ExpectModal("Plot", [](QWidget*) { return 0; });
    c.wb.Run("TJFX17");
    // A chart that lost points, for instance those sharing an X, would give a time for less work,
    // so the run is marked as failed.
    if (c.plot.LineSeries.Count() != kPoints) state.SkipWithError("the chart lacks points");
  }
}

}  // namespace
}  // namespace numora

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  numora::BindCommands(numora::ConditionCommands());
  // Has to precede the QApplication, which chooses its platform when constructed; a value already
  // set by the user is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  numora::Points();
  benchmark::RegisterBenchmark("BM_DataChartCommand", numora::BM_DataChartCommand)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ChartSeriesAddPoints", numora::BM_ChartSeriesAddPoints)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ChartSeriesFormerAddXY", numora::BM_ChartSeriesFormerAddXY)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto seconds = [&](const char* name) {
    // A benchmark left out by a filter has no time; -1 then fails the test command >= 0 below, so
    // the goal is not reported as met.
    return reporter.seconds.count(name) ? reporter.seconds.at(name) : -1.0;
  };
  const double command = seconds("BM_DataChartCommand");
  const double now = seconds("BM_ChartSeriesAddPoints"), before = seconds("BM_ChartSeriesFormerAddXY");
  std::printf("\nData chart of %d points, X decreasing:\n", numora::kPoints);
  std::printf("  the whole command %.1f ms (goal < 500 ms) %s\n", command * 1e3,
              command >= 0 && command < 0.5 ? "met" : "NOT MET");
  std::printf("  ordering the series: in one go %.1f ms, point by point %.1f ms: %.0fx faster\n", now * 1e3,
              before * 1e3, before / now);
  // The chart owns widgets, which must go before app does; left to itself, the global would be
  // destroyed only after main returns.
  numora::g_chart.reset();
  benchmark::Shutdown();
  return 0;
}
