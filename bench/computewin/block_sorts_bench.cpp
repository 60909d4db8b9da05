// The computation window's block sorts (数据顺排序, 数据逆排序) over n values:
// the order the command now takes (a stable sort, n log n) beside the
// selection sort it took before (n^2 / 2 comparisons), in the same run and
// on one processor. The selection sort runs at n = 10,000 only; at 100,000
// and 1,000,000 its time is that one scaled by n^2. Prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "bench/support/bench_support.h"
#include "computewin/numeric/selection_sorts.h"

namespace {

constexpr int kSelectionN = 10000;

numora::arrayd Values(int n) {
  std::mt19937 gen(20261218);
  std::uniform_int_distribution<int> value(-50000, 50000);  // with ties
  numora::arrayd a(static_cast<std::size_t>(n) + 2);
  for (int i = 1; i <= n; ++i) a[i] = value(gen) / 10.0;
  return a;
}

// The former way: for i = 1 .. n - 1 the largest of a[i..n] (the first of
// equal maxima) exchanged with a[i].
void FormerSelectionSortDescending(std::int32_t n, numora::arrayd& a) {
  for (std::int32_t i = 1; i < n; ++i) {
    std::int32_t k = i;
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (a[j] > a[k]) k = j;
    if (k != i) std::swap(a[i], a[k]);
  }
}

void BM_BlockSortDescending(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const numora::arrayd values = Values(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(numora::DescendingOrder(n, values).data());
  }
}

void BM_FormerSelectionSort(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const numora::arrayd values = Values(n);
  for (auto _ : state) {
    numora::arrayd a = values;
    FormerSelectionSortDescending(n, a);
    benchmark::DoNotOptimize(a.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("BM_BlockSortDescending", BM_BlockSortDescending)
      ->Arg(kSelectionN)
      ->Arg(100000)
      ->Arg(1000000)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FormerSelectionSort", BM_FormerSelectionSort)
      ->Arg(kSelectionN)
      ->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string former = "BM_FormerSelectionSort/" + std::to_string(kSelectionN);
  if (!reporter.seconds.count(former)) return 0;
  const double b = reporter.seconds.at(former);
  for (const int n : {kSelectionN, 100000, 1000000}) {
    const std::string ours = "BM_BlockSortDescending/" + std::to_string(n);
    if (!reporter.seconds.count(ours)) continue;
    const double a = reporter.seconds.at(ours);
    const double scaled = b * (static_cast<double>(n) / kSelectionN) * (static_cast<double>(n) / kSelectionN);
    std::printf("n = %d: stable sort %.3f ms, selection sort %s%.3f ms, ratio %.2g\n", n, a * 1e3,
                n == kSelectionN ? "" : "about ", scaled * 1e3, a / scaled);
  }
  benchmark::Shutdown();
  return 0;
}
