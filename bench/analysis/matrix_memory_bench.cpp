// Heap used by the matrix commands whose work matrices were once sized by the
// larger side of the block squared: the transpose (JZJS9) of a 10,000 x 1
// block, the generalised determinant (JZJS11) of a 5,000 x 3 block and the
// division (JZJS7) of a 5,000 x 1 block by a 5,000 x 3 block, each run as the
// main window runs it (cells read, computed, report filled). Every heap
// allocation of this program is counted; the peak during one command is
// printed beside the cells of the data and beside what the former square
// work matrices alone took (computed from their sizes, not allocated).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "analysis/matrix_commands.h"
#include "analysis/two_range_commands.h"
#include "bench/support/bench_support.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/scripted_ui.h"

namespace {

std::atomic<std::size_t> g_current{0}, g_peak{0};

void* Counted(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  const std::size_t now = g_current.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Uncounted(void* p) {
  if (!p) return;
  g_current.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

struct Measure {
  const char* what;
  int m, n;              // the (larger) block's shape
  double former_bytes;   // the former square work matrices, from their sizes
  std::size_t peak = 0;  // heap peak above the level before the command
};

std::vector<Measure>& Measures() {
  static std::vector<Measure> m;
  return m;
}

void Fill(numora::GridDocument& doc, int col, int row, int rows, int cols, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> value(-999, 999);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) doc.SetCell(col + j, row + i, std::to_string(value(gen) / 100.0));
}

// Runs `command` once per iteration and keeps the largest heap peak of a run
// (the first, which also allocates the report).
template <class Command>
void RunMeasured(benchmark::State& state, Measure measure, Command command) {
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = g_current.load();
    g_peak.store(before);
    command();
    peak = std::max(peak, g_peak.load() - before);
  }
  measure.peak = peak;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  Measures().push_back(measure);
}

void BM_TransposeCommand(benchmark::State& state) {
  constexpr int kRows = 10'000;
  numora::ScriptedUi ui([&](const std::string& f) { state.SkipWithError(f.c_str()); });
  numora::ScopedUi installed(ui);
  numora::GridDocument doc(3, kRows + 1);
  Fill(doc, 1, 1, kRows, 1, 1);
  numora::FixedGridReadings readings;
  numora::Workbench wb(doc, readings);
  readings.rect = {1, 1, 2, kRows + 1};
  // Formerly one double matrix of (m + n + 6) squared elements in the command
  // and another of (m + n + 2) squared in the routine.
  const double former = 8.0 * ((kRows + 7.0) * (kRows + 7.0) + (kRows + 3.0) * (kRows + 3.0));
  RunMeasured(state, {"transpose 10,000 x 1 (JZJS9)", kRows, 1, former}, [&] {
    if (!wb.Run("JZJS9")) state.SkipWithError("the command failed");
    benchmark::DoNotOptimize(ui.TakeReports());
  });
}

void BM_GeneralisedDeterminantCommand(benchmark::State& state) {
  constexpr int kRows = 5'000, kCols = 3;
  numora::ScriptedUi ui([&](const std::string& f) { state.SkipWithError(f.c_str()); });
  numora::ScopedUi installed(ui);
  numora::GridDocument doc(kCols + 2, kRows + 1);
  Fill(doc, 1, 1, kRows, kCols, 2);
  numora::FixedGridReadings readings;
  numora::Workbench wb(doc, readings);
  readings.rect = {1, 1, kCols + 1, kRows + 1};
  // Formerly three extended matrices of (max(m, n) + 3) squared elements.
  const double former = 3 * 16.0 * (kRows + 3.0) * (kRows + 3.0);
  RunMeasured(state, {"generalised determinant 5,000 x 3 (JZJS11)", kRows, kCols, former}, [&] {
    if (!wb.Run("JZJS11")) state.SkipWithError("the command failed");
    benchmark::DoNotOptimize(ui.TakeReports());
  });
}

void BM_DivisionCommand(benchmark::State& state) {
  constexpr int kRows = 5'000, kCols = 3;
  numora::ScriptedUi ui([&](const std::string& f) { state.SkipWithError(f.c_str()); });
  numora::ScopedUi installed(ui);
  numora::GridDocument doc(kCols + 4, kRows + 1);
  Fill(doc, 1, 1, kRows, 1, 3);      // A: 5,000 x 1
  Fill(doc, 3, 1, kRows, kCols, 4);  // B: 5,000 x 3
  numora::FixedGridReadings readings;
  numora::Workbench wb(doc, readings);
  // Formerly nine extended matrices of (max(r2, r1, c1, c2) + 6) squared
  // elements and a report max(r1, c1, c2) + 3 columns wide.
  const double former = 9 * 16.0 * (kRows + 6.0) * (kRows + 6.0);
  RunMeasured(state, {"division 5,000 x 1 by 5,000 x 3 (JZJS7)", kRows, kCols, former}, [&] {
    readings.rect = {1, 1, 2, kRows + 1};
    ui.ExpectMessage("请继续选择下一行数为 " + std::to_string(kRows) + " 或者列数为 1 的矩阵！        ",
                     "Numora");
    if (!wb.Run("JZJS7")) state.SkipWithError("arming failed");
    readings.start = {3, 1};
    readings.end = {kCols + 2, kRows};
    readings.rect = {3, 1, kCols + 3, kRows + 1};
    wb.VqGrid1MouseDown(readings.start);
    wb.VqGrid1MouseUp(readings.end);
    if (wb.PendingSelectionMode != 0) state.SkipWithError("the division did not complete");
    benchmark::DoNotOptimize(ui.TakeReports());
  });
}

}  // namespace

BENCHMARK(BM_TransposeCommand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GeneralisedDeterminantCommand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DivisionCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  numora::BindCommands(numora::MatrixCommands());
  numora::BindCommands(numora::TwoRangeCommands());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nHeap peak during one command (goal: in proportion to the data, m x n):\n");
  for (const Measure& m : Measures())
    std::printf("  %-44s %9.2f MB = %7.0f bytes per cell of data   former square work matrices %8.0f MB\n",
                m.what, m.peak / 1e6, static_cast<double>(m.peak) / (static_cast<double>(m.m) * m.n),
                m.former_bytes / 1e6);
  benchmark::Shutdown();
  return 0;
}
