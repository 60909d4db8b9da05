// The word-processor export of a 20,000 x 20 table of numbers against the HTML
// export of the same grid, both written to the current folder as the menu
// commands write them. The ratio is printed at the end (goal < 3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "core/grid_exports.h"
#include "core/word_report.h"
#include "platform/grid_document.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

constexpr int kRows = 20'000;
constexpr int kCols = 20;

std::map<std::string, double> g_seconds;  // best time per export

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

template <void (*Export)(const GridDocument&)>
void TimeExport(benchmark::State& state, const std::string& name) {
  const GridDocument& grid = Grid();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Export(grid);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    auto [it, fresh] = g_seconds.emplace(name, seconds);
    if (!fresh) it->second = std::min(it->second, seconds);
  }
}

void BM_HtmlExport(benchmark::State& state) { TimeExport<&ExportHtml>(state, "html export"); }
void BM_WordExport(benchmark::State& state) { TimeExport<&ExportWord>(state, "word export"); }

BENCHMARK(BM_HtmlExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WordExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void PrintComparison() {
  std::printf("\n%d x %d numeric cells (best run):\n", kRows, kCols);
  for (const auto& [name, s] : g_seconds) std::printf("  %-12s %9.1f ms\n", name.c_str(), s * 1e3);
  if (g_seconds.count("html export") && g_seconds.count("word export"))
    std::printf("  word export vs html export: %.2f (goal < 3)\n",
                g_seconds["word export"] / g_seconds["html export"]);
}

}  // namespace
}  // namespace numora

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "numora-word-bench-XXXXXX").string();
  const std::filesystem::path folder = ::mkdtemp(pattern.data());
  // The exports write to the current folder and ask the desktop to open the
  // file, which the scripted service only records.
  std::filesystem::current_path(folder);
  numora::ScriptedUi ui([](const std::string&) {});
  numora::ScopedUi installed(ui);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  numora::PrintComparison();
  std::error_code ec;
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder, ec);
  return 0;
}
