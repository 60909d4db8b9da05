// Basic statistics of a 100,000 x 10 block: the pooled statistics (one pool
// of a million values) and the per-column statistics, against numpy and
// scipy computing the same seventeen statistics (median and mode included)
// on the same data, measured in the same run, and against numpy alone as a
// user would write it: each column sorted once, median and mode read off the
// sorted values.
//
// Then the column statistics at the sizes users reach: the routine of the
// column-statistics command on 10^6 rows x 10 columns, and on one column of
// 1, 2, 4, 8 and 16 x 10^6 values, whose cost per value should not grow
// (goal: within 1.5x of that at 10^6), each beside a plain loop that reads
// the same values once.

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

// A block of `rows` x `cols` 80-bit values, 1-based, as the commands read it.
numora::arrayss ExtBlock(int rows, int cols) {
  numora::arrayss x(static_cast<std::size_t>(rows) + 1, static_cast<std::size_t>(cols) + 1);
  std::mt19937_64 gen(20261218);
  std::normal_distribution<double> normal(50.0, 15.0);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) x[i][j] = std::round(normal(gen) * 100.0) / 100.0;
  return x;
}

// The column-statistics command's routine on `rows` x `cols`.
void BM_MatrixColumnStatistics(benchmark::State& state, int cols) {
  const int rows = static_cast<int>(state.range(0));
  const numora::arrayss x = ExtBlock(rows, cols);
  for (auto _ : state) {
    const numora::arrayss result = numora::RowColumnStatistics(x, rows, cols, false, true);
    benchmark::DoNotOptimize(result[rows + numora::kStatMean][1]);
  }
}

// One pass over the same values, summing them: what reading them costs.
void BM_PlainLoop(benchmark::State& state, int cols) {
  const int rows = static_cast<int>(state.range(0));
  const numora::arrayss x = ExtBlock(rows, cols);
  for (auto _ : state) {
    long double sum = 0;
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j) sum += x[i][j];
    benchmark::DoNotOptimize(sum);
  }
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
    median = np.median(v, axis=axis)
    mode = stats.mode(v, axis=axis, keepdims=False).mode
    return the_rest(v, axis, median, mode)
def median_mode_of_sorted(s):
    n = s.size
    median = (s[(n - 1) // 2] + s[n // 2]) / 2
    starts = np.concatenate(([0], np.flatnonzero(s[1:] != s[:-1]) + 1))
    counts = np.diff(np.append(starts, n))
    return median, s[starts[np.argmax(counts)]]
def sorted_once(v, axis):
    if axis is None:
        median, mode = median_mode_of_sorted(np.sort(v, axis=None))
    else:
        s = np.sort(v, axis=0)
        pairs = [median_mode_of_sorted(s[:, j]) for j in range(s.shape[1])]
        median, mode = np.array([p[0] for p in pairs]), np.array([p[1] for p in pairs])
    return the_rest(v, axis, median, mode)
def the_rest(v, axis, median, mode):
    n = v.size if axis is None else v.shape[axis]
    s = v.sum(axis=axis); m = s / n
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
print('pooled_sorted', best(lambda: sorted_once(x, None)))
print('columns_sorted', best(lambda: sorted_once(x, 0)))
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
      [](const PeerResult& peer) { return peer.seconds.size() == 4; });
  if (!result) note = "python3 with numpy and scipy not found (python3-numpy, python3-scipy): peer skipped";
  return result;
}

}  // namespace

constexpr int kMillion = 1000000;

// The per-value cost of each size against that at 10^6, for the routine
// and for the plain loop.
void PrintGrowth(const numora::bench::RecordingReporter& reporter) {
  const std::string routine = "BM_MatrixColumnStatistics/1col/", loop = "BM_PlainLoop/1col/";
  if (!reporter.seconds.count(routine + std::to_string(kMillion))) return;
  const double base = reporter.seconds.at(routine + std::to_string(kMillion));
  const double loop_base = reporter.seconds.count(loop + std::to_string(kMillion))
                               ? reporter.seconds.at(loop + std::to_string(kMillion))
                               : 0;
  std::printf("\nColumn statistics on one column, cost per value against 10^6 values (goal <= 1.5: linear):\n");
  for (int k = 1; k <= 16; k *= 2) {
    const std::string size = std::to_string(k * kMillion);
    if (!reporter.seconds.count(routine + size)) continue;
    const double t = reporter.seconds.at(routine + size);
    std::printf("  %2d x 10^6 values %9.1f ms   per value %.2f", k, t * 1e3, t / k / base);
    if (loop_base > 0 && reporter.seconds.count(loop + size)) {
      const double l = reporter.seconds.at(loop + size);
      std::printf("   plain loop %7.1f ms (per value %.2f), ratio to it %.1f", l * 1e3, l / k / loop_base, t / l);
    }
    std::printf("\n");
  }
  const std::string wide = "BM_MatrixColumnStatistics/10cols/" + std::to_string(kMillion);
  const std::string wide_loop = "BM_PlainLoop/10cols/" + std::to_string(kMillion);
  if (reporter.seconds.count(wide) && reporter.seconds.count(wide_loop)) {
    const double t = reporter.seconds.at(wide), l = reporter.seconds.at(wide_loop);
    std::printf("  10^6 x 10 block    %9.1f ms   per value %.2f   plain loop %7.1f ms, ratio to it %.1f\n", t * 1e3,
                t / 10 / base, l * 1e3, t / l);
  }
}

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Block();
  benchmark::RegisterBenchmark("BM_PooledStatistics", BM_PooledStatistics)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ColumnStatistics", BM_ColumnStatistics)->Unit(benchmark::kMillisecond);
  for (const int cols : {10, 1}) {
    const std::string tag = cols == 1 ? "1col" : "10cols";
    auto* routine = benchmark::RegisterBenchmark(("BM_MatrixColumnStatistics/" + tag).c_str(),
                                                 BM_MatrixColumnStatistics, cols);
    auto* loop = benchmark::RegisterBenchmark(("BM_PlainLoop/" + tag).c_str(), BM_PlainLoop, cols);
    for (auto* b : {routine, loop}) {
      b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
      if (cols == 10)
        b->Arg(kMillion);
      else
        for (int k = 1; k <= 16; k *= 2) b->Arg(k * kMillion);
    }
  }
  numora::bench::RecordingReporter reporter(
      numora::bench::RecordingReporter::Key::kFunctionAndArguments);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintGrowth(reporter);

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
    const double c = peer->seconds.at(std::string(theirs) + "_sorted");
    const char* axis = std::string(theirs) == "pooled" ? "None" : "0";
    std::printf("  %-22s %9.3f ms   numpy+scipy.stats.mode, axis=%-4s %9.3f ms   ratio %.2f (goal <= 1)\n", mine,
                a * 1e3, axis, b * 1e3, a / b);
    std::printf("  %-22s %9.3f ms   numpy, sorted once,     axis=%-4s %9.3f ms   ratio %.2f\n", mine, a * 1e3,
                axis, c * 1e3, a / c);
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
