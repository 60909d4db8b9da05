// The least-squares and generalised-solution commands end to end on a
// 5,000 x 3 system typed into the computation window's grid (reading the
// cells, solving, filling the report), against LAPACK dgels and the
// SVD-based dgelss solving the same numbers, in the same run.

#include <benchmark/benchmark.h>
#include <lapacke.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "computewin/linear_equation_commands.h"
#include "computewin/task_bench.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/scripted_ui.h"

namespace {

// Builds one noisy quadratic system, writes it as text into a task grid and times two commands run
// by item name on that grid, then times LAPACK on the numbers that same text stands for. System
// holds the shared data: RunCommand turns it into cells once per benchmark, while SplitSystem
// copies it into fresh arrays for each LAPACK call. The command times therefore cover the whole
// run from cells to report, and the LAPACK times cover a copy and a solve. main pairs the recorded
// times by benchmark name and prints a ratio where both are present.
constexpr int kRows = 5000;
constexpr int kUnknowns = 3;

// Row-major kRows x (kUnknowns + 1) with six significant digits, as typed.
const std::vector<double>& System() {
  // Built on first use and then shared, with a fixed seed, so both sides solve identical numbers.
  // Each value goes through text and back because the grid holds text: at i = 1234, t * t =
  // 1.522756 becomes "1.52276", and LAPACK gets 1.52276 as well.
  static const std::vector<double> s = [] {
    std::mt19937_64 gen(20261217);
    std::normal_distribution<double> noise(0.0, 0.1);
    std::vector<double> v(static_cast<std::size_t>(kRows) * (kUnknowns + 1));
    char text[32];
    for (int i = 0; i < kRows; ++i) {
      const double t = i / 1000.0;
      const double row[] = {1, t, t * t, 1.5 - 0.8 * t + 0.3 * t * t + noise(gen)};
      for (int j = 0; j <= kUnknowns; ++j) {
        std::snprintf(text, sizeof text, "%.6g", row[j]);
        v[static_cast<std::size_t>(i) * (kUnknowns + 1) + j] = std::strtod(text, nullptr);
      }
    }
    return v;
  }();
  return s;
}

// Fills the grid before the timed loop, so an iteration costs one command run plus taking its
// reports. A failure the scripted UI passes on marks the benchmark as skipped, as does a false
// result from Run.
void RunCommand(benchmark::State& state, const char* item, int check_col, int check_row, const char* check) {
  numora::ScriptedUi ui([&](const std::string& failure) { state.SkipWithError(failure.c_str()); });
  numora::ScopedUi installed(ui);
  numora::GridDocument main_doc, task_doc(kUnknowns + 2, kRows + 1);
  numora::FixedGridReadings main_readings, task_readings;
  numora::Workbench main(main_doc, main_readings);
  numora::TaskBench tb(task_doc, task_readings, main);
  const std::vector<double>& s = System();
  char text[32];
  for (int i = 1; i <= kRows; ++i)
    for (int j = 1; j <= kUnknowns + 1; ++j) {
      // Grid columns and rows count from 1 and the vector from 0: column 3 of row 2 reads index 1
      // * 4 + 2 = 6. Six digits reproduce the text that System rounded to.
      std::snprintf(text, sizeof text, "%.6g", s[static_cast<std::size_t>(i - 1) * (kUnknowns + 1) + j - 1]);
      task_doc.SetCell(j, i, text);
    }
  for (auto _ : state) {
    if (!tb.Run(item)) state.SkipWithError("the command failed");
    benchmark::DoNotOptimize(ui.TakeReports());
  }
  // Looks at one cell of the last report, outside the timing, so a run that returns true without
  // the expected heading still gives no time.
  if (tb.CurrentResultReport().Cell(check_col, check_row) != check) state.SkipWithError("no result row");
}

// The expected text, trailing space included, must stand in row 5003 of the report.
void BM_LeastSquaresCommand(benchmark::State& state) { RunCommand(state, "FZQJ3", 1, kRows + 3, "结果 "); }

void BM_GeneralisedSolutionCommand(benchmark::State& state) {
  RunCommand(state, "FZQJ4", 1, kUnknowns + 5, "方程的广义解");
}

// The coefficients (row-major kRows x kUnknowns) and the constants of the
// system, fresh for a LAPACK call that overwrites them.
void SplitSystem(std::vector<double>& a, std::vector<double>& b) {
  // dgels and dgelss overwrite both the matrix and the constants, so a second solve without this
  // copy would start from the previous factors and solution. The caller sizes a to kRows *
  // kUnknowns and b to kRows.
  const std::vector<double>& s = System();
  for (int i = 0; i < kRows; ++i) {
    const double* row = s.data() + static_cast<std::size_t>(i) * (kUnknowns + 1);
    std::copy(row, row + kUnknowns, a.data() + static_cast<std::size_t>(i) * kUnknowns);
    b[i] = row[kUnknowns];
  }
}

void BM_dgels(benchmark::State& state) {
  const int m = kRows, n = kUnknowns;
  std::vector<double> a(static_cast<std::size_t>(m) * n), b(m);
  for (auto _ : state) {
    SplitSystem(a, b);
    // Row-major storage makes the leading dimensions the column counts, n for a and 1 for b. The
    // solution comes back in the first n entries of b.
    if (LAPACKE_dgels(LAPACK_ROW_MAJOR, 'N', m, n, 1, a.data(), n, b.data(), 1) != 0)
      state.SkipWithError("dgels failed");
    benchmark::DoNotOptimize(b.data());
  }
}

void BM_dgelss(benchmark::State& state) {
  const int m = kRows, n = kUnknowns;
  std::vector<double> a(static_cast<std::size_t>(m) * n), b(m), sv(n);
  for (auto _ : state) {
    SplitSystem(a, b);
    lapack_int rank = 0;
    // Singular values at or below 1e-9 times the largest count as zero when the rank is
    // determined.
    if (LAPACKE_dgelss(LAPACK_ROW_MAJOR, m, n, 1, a.data(), n, b.data(), 1, sv.data(), 1e-9, &rank) != 0)
      state.SkipWithError("dgelss failed");
    benchmark::DoNotOptimize(b.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  // Must precede the benchmarks, which reach the commands only through their item names.
  numora::BindTaskCommands(numora::LinearEquationCommands());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("BM_LeastSquaresCommand", BM_LeastSquaresCommand)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_dgels", BM_dgels)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_GeneralisedSolutionCommand", BM_GeneralisedSolutionCommand)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_dgelss", BM_dgelss)->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A command-line filter can leave either benchmark out, and at() would throw on a missing name.
  if (reporter.seconds.count("BM_LeastSquaresCommand") && reporter.seconds.count("BM_dgels")) {
    const double ours = reporter.seconds.at("BM_LeastSquaresCommand"), peer = reporter.seconds.at("BM_dgels");
    std::printf(
        "\n5,000 x 3 least squares: command %.3f ms (grid read, solve, report; goal < 50 ms: %s), "
        "dgels solve only %.3f ms, ratio %.1f\n",
        ours * 1e3, ours < 0.05 ? "met" : "missed", peer * 1e3, ours / peer);
  }
  if (reporter.seconds.count("BM_GeneralisedSolutionCommand") && reporter.seconds.count("BM_dgelss")) {
    const double ours = reporter.seconds.at("BM_GeneralisedSolutionCommand"),
                 peer = reporter.seconds.at("BM_dgelss");
    std::printf(
        "5,000 x 3 generalised solution: command %.3f ms (grid read, decomposition, 3 x 5,000 inverse "
        "report), dgelss solve only %.3f ms, ratio %.1f\n",
        ours * 1e3, peer * 1e3, ours / peer);
  }
  benchmark::Shutdown();
  return 0;
}
