// The Hungarian method against scipy.optimize.linear_sum_assignment (Debian's
// python3-scipy, run as a subprocess on the same matrices) on random n x n
// cost matrices, n = 100 and 300. Prints the ratios and both optima at the
// end; without python3-scipy the peer is skipped with a note.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "computewin/numeric/hungarian_assignment.h"

namespace {

constexpr int kOrders[] = {100, 300};

// Row-major n x n costs with three decimals, as a user would type them.
const std::vector<double>& Costs(int n) {
  static std::map<int, std::vector<double>> matrices;
  auto& m = matrices[n];
  if (m.empty()) {
    std::mt19937_64 gen(20261217 + n);
    std::uniform_int_distribution<int> value(0, 1000000);
    m.resize(static_cast<std::size_t>(n) * n);
    for (double& v : m) v = value(gen) / 1000.0;
  }
  return m;
}

// The total of the optimal pairing; the matrix is copied in each time, as
// the command does.
long double Assign(int n, numora::arrayss& w, numora::arraydd& s) {
  const std::vector<double>& c = Costs(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) w[i][j] = c[static_cast<std::size_t>(i) * n + j];
  int flag = 0, order = n, dir = -1;
  numora::HungarianAssign(flag, order, dir, w, s);
  return flag == 0 ? s[0] : -1;
}

void BM_HungarianAssign(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::arrayss w(n + 5, n + 5);
  numora::arraydd s(n + 5);
  for (auto _ : state) {
    if (Assign(n, w, s) < 0) state.SkipWithError("no pairing");
    benchmark::DoNotOptimize(s.data());
  }
}

// The peer: linear_sum_assignment on the same matrices, best of several runs.
const char* kPeerScript = R"(
import sys, time
import numpy as np
from scipy.optimize import linear_sum_assignment
totals = []
for arg in sys.argv[1:]:
    path, n = arg.split(':')
    n = int(n)
    c = np.fromfile(path, dtype='<f8').reshape(n, n)
    linear_sum_assignment(c)
    times = []
    for _ in range(7):
        s = time.perf_counter(); r, k = linear_sum_assignment(c); times.append(time.perf_counter() - s)
    print('n%d' % n, min(times))
    totals.append(repr(float(c[r, k].sum())))
print('check', ' '.join(totals))
)";

std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_hungarian_bench");
  if (!folder.ok()) {
    note = "cannot write the data files";
    return std::nullopt;
  }
  std::string args;
  for (int n : kOrders) {
    const std::string path = folder.File("costs_" + std::to_string(n));
    numora::bench::WriteDoubles(path, Costs(n));
    args += " " + path + ":" + std::to_string(n);
  }
  const std::optional<numora::bench::PeerOutput> result = numora::bench::RunPythonPeer(
      folder, {kPeerScript, args, std::size(kOrders)},
      [](const numora::bench::PeerOutput& peer) { return peer.check.size() == std::size(kOrders); });
  if (!result) note = "python3 with scipy not found (python3-scipy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (int n : kOrders) Costs(n);
  auto* b = benchmark::RegisterBenchmark("BM_HungarianAssign", BM_HungarianAssign)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(7);
  for (int n : kOrders) b->Arg(n);
  // The best of each order's repetitions, as the peer keeps its best run.
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionAndArguments);
  const std::optional<numora::bench::PeerOutput> peer =
      numora::bench::RunBenchmarksThenPeer(reporter, "scipy", RunPeer);
  if (!peer) {
    benchmark::Shutdown();
    return 0;
  }
  std::printf("\nSame matrices, scipy.optimize.linear_sum_assignment (best of 7 runs each):\n");
  for (std::size_t k = 0; k < std::size(kOrders); ++k) {
    const int n = kOrders[k];
    const std::string mine = "BM_HungarianAssign/" + std::to_string(n);
    const std::string theirs = "n" + std::to_string(n);
    if (!reporter.seconds.count(mine) || !peer->seconds.count(theirs)) continue;
    const double a = reporter.seconds.at(mine), p = peer->seconds.at(theirs);
    numora::arrayss w(n + 5, n + 5);
    numora::arraydd s(n + 5);
    const double total = static_cast<double>(Assign(n, w, s));
    std::printf("  n = %3d   ours %9.3f ms   scipy %9.3f ms   ratio %6.2f   optimum %.6f / %.6f\n", n,
                a * 1e3, p * 1e3, a / p, total, peer->check[k]);
  }
  benchmark::Shutdown();
  return 0;
}
