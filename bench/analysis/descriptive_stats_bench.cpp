// Basic statistics of a 100,000 x 10 block: the pooled statistics (one pool
// of a million values) and the per-column statistics, against numpy and
// scipy computing the same seventeen statistics (median and mode included)
// on the same data, measured in the same run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/numeric/descriptive_stats.h"
#include "bench/support/bench_support.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

// Row-major block of values with two decimals, as typed into a grid.
const std::vector<double>& Block() {
  static const std::vector<double> block = [] {
    std::mt19937_64 gen(20261217);
    std::normal_distribution<double> normal(50.0, 15.0);
    std::vector<double> v(static_cast<std::size_t>(kRows) * kCols);
    for (double& x : v) x = std::round(normal(gen) * 100.0) / 100.0;
    return v;
  }();
  return block;
}

numora::StatisticsVector Pooled() {
  const std::vector<double>& block = Block();
  numora::arraydd pool(block.size() + 2, 0.0L);
  std::copy(block.begin(), block.end(), pool.begin() + 1);
  return numora::PooledStatistics(static_cast<std::int32_t>(block.size()), pool);
}

void BM_PooledStatistics(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Pooled());
}

void BM_ColumnStatistics(benchmark::State& state) {
  const std::vector<double>& block = Block();
  numora::arraydd column(kRows + 20, 0.0L);
  for (auto _ : state) {
    for (int j = 0; j < kCols; ++j) {
      for (int i = 0; i < kRows; ++i) column[i + 1] = block[static_cast<std::size_t>(i) * kCols + j];
      numora::DescriptiveStats(kRows, column);
      benchmark::DoNotOptimize(column.data());
    }
  }
}

// The peer: the seventeen statistics with numpy and scipy over the whole
// block (axis=None) and per column (axis=0): numpy.median, scipy.stats.mode
// (the smallest of equally frequent values, as the pooled command), and the
// sums of the statistics vector as numpy reductions; best of several runs,
// in seconds.
const char* kPeerScript = R"(
import sys, time
import numpy as np
from scipy import stats
x = np.fromfile(sys.argv[1], dtype='<f8').reshape(int(sys.argv[2]), int(sys.argv[3]))
def best(f, repeat=7):
    f()
    times = []
    for _ in range(repeat):
        t = time.perf_counter(); f(); times.append(time.perf_counter() - t)
    return min(times)
def seventeen(v, axis):
    n = v.size if axis is None else v.shape[axis]
    s = v.sum(axis=axis); m = s / n
    median = np.median(v, axis=axis)
    mode = stats.mode(v, axis=axis, keepdims=False).mode
    a = np.abs(v); sa = a.sum(axis=axis)
    weighted = (a * v).sum(axis=axis) / sa
    inv = np.divide(1.0, v, out=np.zeros_like(v), where=v != 0)
    harmonic = n / inv.sum(axis=axis)
    geometric = np.prod(a ** (1.0 / n), axis=axis)
    d = v - m
    ad = np.abs(d)
    mean_dev = ad.sum(axis=axis) / n
    spread = np.ptp(v, axis=axis)
    weighted_dev = (a * ad).sum(axis=axis) / sa
    d2 = d * d
    var = d2.sum(axis=axis) / (n - 1); sd = np.sqrt(var); se = sd / np.sqrt(n); cv = sd / m
    skew = n / (n - 1) / (n - 2) * (d2 * d).sum(axis=axis) / sd ** 3
    kurt = n * (n + 1) / (n - 1) / (n - 2) / (n - 3) * (d2 * d2).sum(axis=axis) / sd ** 4 \
        - 3 * (n - 1) ** 2 / ((n - 2) * (n - 3))
    return (n, s, m, median, mode, weighted, harmonic, geometric, mean_dev, spread, weighted_dev, var, sd, se, cv,
            skew, kurt)
print('pooled', best(lambda: seventeen(x, None)))
print('columns', best(lambda: seventeen(x, 0)))
r = seventeen(x, None)
print('check', repr(r[2]), repr(r[11]), repr(r[15]), repr(r[16]), repr(r[3]), repr(r[4]))
)";

// The peer's check values: mean, variance, skewness, kurtosis, median, mode
using PeerResult = numora::bench::PeerOutput;

std::optional<PeerResult> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_stats_bench");
  if (!folder.ok()) {
    note = "cannot write the data file";
    return std::nullopt;
  }
  const std::string data_path = folder.File("block");
  numora::bench::WriteDoubles(data_path, Block());
  const std::string args = data_path + " " + std::to_string(kRows) + " " + std::to_string(kCols);
  const std::optional<PeerResult> result = numora::bench::RunPythonPeer(
      folder, {kPeerScript, args, 6, true},
      [](const PeerResult& peer) { return peer.seconds.count("pooled") && peer.seconds.count("columns"); });
  if (!result) note = "python3 with numpy and scipy not found (python3-numpy, python3-scipy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Block();
  benchmark::RegisterBenchmark("BM_PooledStatistics", BM_PooledStatistics)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ColumnStatistics", BM_ColumnStatistics)->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::string note;
  const std::optional<PeerResult> peer = RunPeer(note);
  if (!peer) {
    std::cout << "\nnumpy and scipy: " << note << "\n";
    benchmark::Shutdown();
    return 0;
  }
  const numora::StatisticsVector ours = Pooled();
  std::printf("\nSame data, the same seventeen statistics by numpy and scipy (best of 7):\n");
  const std::pair<const char*, const char*> pairs[] = {{"BM_PooledStatistics", "pooled"},
                                                       {"BM_ColumnStatistics", "columns"}};
  for (const auto& [mine, theirs] : pairs) {
    if (!reporter.seconds.count(mine)) continue;
    const double a = reporter.seconds.at(mine), b = peer->seconds.at(theirs);
    std::printf("  %-22s %9.3f ms   numpy/scipy, axis=%-4s %9.3f ms   ratio %.2f (goal <= 1)\n", mine, a * 1e3,
                std::string(theirs) == "pooled" ? "None" : "0", b * 1e3, a / b);
  }
  if (peer->check.size() == 6) {
    std::printf("  agreement (ours vs numpy): mean %.17g / %.17g, variance %.17g / %.17g,\n",
                static_cast<double>(ours[numora::kStatMean]), peer->check[0], static_cast<double>(ours[numora::kStatVariance]), peer->check[1]);
    std::printf("  skewness %.17g / %.17g, kurtosis %.17g / %.17g,\n", static_cast<double>(ours[numora::kStatSkewness]),
                peer->check[2], static_cast<double>(ours[numora::kStatKurtosis]), peer->check[3]);
    std::printf("  median %.17g / %.17g, mode %.17g / %.17g\n", static_cast<double>(ours[numora::kStatMedian]), peer->check[4],
                static_cast<double>(ours[numora::kStatMode]), peer->check[5]);
  }
  benchmark::Shutdown();
  return 0;
}
