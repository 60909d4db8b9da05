// One-way and two-way analysis of variance of 10^6 values (ten groups of
// 100,000, moved to 1e9 as the hard inputs are), against the same analyses of
// 10^5 values in the same run: the time per value should not grow with the
// number of values (ratio near 1: the passes over the data are linear).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "analysis/numeric/variance_analysis.h"
#include "bench/support/bench_support.h"

namespace {

constexpr int kGroups = 10;

// kGroups columns of `rows` values each, every cell observed.
numora::ObservedBlock Block(int rows) {
  std::mt19937_64 gen(20261218);
  std::normal_distribution<double> normal(0.0, 3.0);
  numora::ObservedBlock b;
  b.q = rows;
  b.p = kGroups;
  b.x = numora::arrayss(rows + 2, kGroups + 2);
  b.valid = numora::arrayid(rows + 2, kGroups + 2);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= kGroups; ++c) {
      b.x[r][c] = 1e9 + c + std::round(normal(gen) * 100.0) / 100.0;
      b.valid[r][c] = 1;
    }
  }
  return b;
}

void OneWay(benchmark::State& state, int rows) {
  const numora::ObservedBlock b = Block(rows);
  for (auto _ : state) {
    const numora::ColumnSummary s = numora::SummariseColumns(b);
    benchmark::DoNotOptimize(numora::OneWay(b, s));
  }
}

// Two levels of five replicates per row.
void TwoWay(benchmark::State& state, int rows) {
  const numora::ObservedBlock b = Block(rows);
  for (auto _ : state) {
    const numora::ColumnSummary s = numora::SummariseColumns(b);
    benchmark::DoNotOptimize(numora::TwoWay(b, s, 2, 5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  numora::bench::StayOnThisProcessor();
  const struct {
    const char* name;
    void (*run)(benchmark::State&, int);
    int rows;
  } cases[] = {{"BM_OneWay_1e5", OneWay, 10000},
               {"BM_OneWay_1e6", OneWay, 100000},
               {"BM_TwoWay_1e5", TwoWay, 10000},
               {"BM_TwoWay_1e6", TwoWay, 100000}};
  for (const auto& c : cases) {
    const auto run = c.run;
    const int rows = c.rows;
    benchmark::RegisterBenchmark(c.name, [run, rows](benchmark::State& s) { run(s, rows); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
  }
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nTime per value, 10^6 values against 10^5 (best of 5, same processor):\n");
  for (const char* what : {"BM_OneWay", "BM_TwoWay"}) {
    const std::string large = std::string(what) + "_1e6", small = std::string(what) + "_1e5";
    if (!reporter.seconds.count(large) || !reporter.seconds.count(small)) continue;
    const double a = reporter.seconds.at(large) / 1e6, b = reporter.seconds.at(small) / 1e5;
    std::printf("  %-10s %8.2f ns per value at 10^6, %8.2f at 10^5   ratio %.2f (goal <= 1.5: linear)\n", what,
                a * 1e9, b * 1e9, a / b);
  }
  benchmark::Shutdown();
  return 0;
}
