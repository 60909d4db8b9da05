// Painting a plot of ten million joined points (a noisy wave, x in order)
// into an 800 x 600 picture: at the window's resolution, as the plot window
// paints after its points changed, against every point handed to the painter,
// as it painted before, and a repaint with nothing changed (the pixels kept
// from the last paint), timed in the same run on one processor. Printed: the
// times, the ratios and the goal of a frame (1/60 s ... a few frames) for the
// window's paint.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/support/bench_support.h"
#include "extensions/plot2d/plot_painter.h"

namespace {

using namespace numora::plot2d;

constexpr std::size_t kPoints = 10'000'000;

PlotState& Plot() {
  static PlotState state = [] {
    PlotState s;
    s.y_dynamic = false;
    s.xmin = 0, s.xmax = 1, s.ymin = -1.5, s.ymax = 1.5;
    auto item = std::make_shared<PlotItem>();
    item->has_arrays = true;
    item->x.resize(kPoints);
    item->y.resize(kPoints);
    uint64_t seed = 1;
    for (std::size_t i = 0; i < kPoints; ++i) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      const double t = static_cast<double>(i) / kPoints;
      item->x[i] = t;
      item->y[i] = std::sin(100 * t) + 0.2 * (static_cast<double>(seed >> 11) * 0x1p-53 - 0.5);
    }
    s.items.push_back(item);
    return s;
  }();
  return state;
}

// `changed`: every paint follows new points, so all of them are mapped.
void Paint(benchmark::State& state, PlotDetail detail, bool changed) {
  QImage image(800, 600, QImage::Format_RGB32);
  for (auto _ : state) {
    if (changed) Plot().items[0]->NoteNewPoints();
    image.fill(Qt::white);
    QPainter p(&image);
    PaintPlot(p, Plot(), image.rect(), std::nullopt, detail);
  }
}

void BM_PaintAtPixels(benchmark::State& state) { Paint(state, PlotDetail::kPixels, true); }
void BM_PaintEveryPoint(benchmark::State& state) { Paint(state, PlotDetail::kEveryPoint, true); }
void BM_PaintUnchanged(benchmark::State& state) { Paint(state, PlotDetail::kPixels, false); }

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  numora::bench::StayOnThisProcessor();
  Plot();
  benchmark::RegisterBenchmark("BM_PaintAtPixels", BM_PaintAtPixels)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PaintUnchanged", BM_PaintUnchanged)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PaintEveryPoint", BM_PaintEveryPoint)
      ->Iterations(2)
      ->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto seconds = [&](const char* name) {
    return reporter.seconds.count(name) ? reporter.seconds.at(name) : -1.0;
  };
  const double now = seconds("BM_PaintAtPixels"), before = seconds("BM_PaintEveryPoint");
  std::printf("\nPlot of %zu joined points painted at 800 x 600:\n", kPoints);
  std::printf("  at the window's resolution %.1f ms, every point %.1f ms: ratio %.3f (%.0fx faster)\n",
              now * 1e3, before * 1e3, now / before, before / now);
  const double unchanged = seconds("BM_PaintUnchanged");
  std::printf("  repaint unchanged %.2f ms: ratio %.4f to every point, %.4f to the window's resolution;"
              " a frame is 16.7 ms\n",
              unchanged * 1e3, unchanged / before, unchanged / now);
  benchmark::Shutdown();
  return 0;
}
