// The word-processor export of a 20,000 x 20 table of numbers against the HTML
// export of the same grid, both written to the current folder as the menu
// commands write them. The ratio of wall times is printed at the end
// (goal < 3), and the processor time of each export, all threads together.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "bench/support/bench_support.h"
#include "bench/support/export_bench_main.h"
#include "core/grid_exports.h"
#include "core/word_report.h"
#include "platform/grid_document.h"

namespace numora {
namespace {

constexpr int kRows = 20'000;
constexpr int kCols = 20;

bench::BestTimes g_wall;  // best wall time per export
bench::BestTimes g_cpu;   // best processor time per export

const GridDocument& Grid() {
  static GridDocument grid;
  static bool filled = false;
  if (!filled) {
    grid.Resize(kCols + 1, kRows + 1);
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    char cell[32];
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kCols; ++c) {
        std::snprintf(cell, sizeof cell, "%.6g", value(random));
        grid.SetCell(c, r, std::string(cell));
      }
    }
    filled = true;
  }
  return grid;
}

// The processor time of the whole process so far, in seconds.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <void (*Export)(const GridDocument&)>
void TimeExport(benchmark::State& state, const std::string& name) {
  const GridDocument& grid = Grid();
  for (auto _ : state) {
    const double cpu0 = ProcessSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    Export(grid);
    g_wall.Record(state, name, bench::SecondsSince(t0));
    g_cpu.Keep(name, ProcessSeconds() - cpu0);
  }
}

void BM_HtmlExport(benchmark::State& state) { TimeExport<&ExportHtml>(state, "html export"); }
void BM_WordExport(benchmark::State& state) { TimeExport<&ExportWord>(state, "word export"); }

BENCHMARK(BM_HtmlExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WordExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void PrintComparison() {
  std::printf("\n%d x %d numeric cells (best run), wall time:\n", kRows, kCols);
  g_wall.Print();
  std::printf("processor time, all threads:\n");
  g_cpu.Print();
  if (g_wall.Has("html export") && g_wall.Has("word export"))
    std::printf("  word export vs html export: %.2f (goal < 3); processor time %.2f\n",
                g_wall["word export"] / g_wall["html export"], g_cpu["word export"] / g_cpu["html export"]);
}

}  // namespace
}  // namespace numora

int main(int argc, char** argv) {
  return numora::bench::RunInScratchFolder(
      argc, argv, "numora-word-bench", [](const std::filesystem::path&) {}, numora::PrintComparison);
}
