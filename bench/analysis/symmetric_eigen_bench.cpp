// Eigenvalues and eigenvectors of a random symmetric matrix of order 500 by
// JacobiEigen (80-bit, the tolerance the symmetric-eigenvalue command passes)
// against numpy.linalg.eigh on the same matrix, timed in its own process in
// the same run. Both run on one processor; ours is the best of three
// repetitions, the peer's the best of its runs. Printed: both times, the ratio
// ours / numpy (goal at most 10) and the largest and smallest eigenvalue of
// each. Without python3-numpy the peer is skipped with a note.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/numeric/eigen_routines.h"
#include "bench/support/bench_support.h"

namespace {

constexpr int kOrder = 500;
constexpr double kGoal = 10;
constexpr const char* kName = "BM_JacobiEigen/500";

// Row-major, symmetric, values in [-1, 1] with two decimals as typed into a
// grid.
const std::vector<double>& Matrix() {
  static const std::vector<double> m = [] {
    std::mt19937_64 gen(20261218);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> v(static_cast<std::size_t>(kOrder) * kOrder);
    for (int i = 0; i < kOrder; ++i)
      for (int j = 0; j <= i; ++j)
        v[static_cast<std::size_t>(i) * kOrder + j] = v[static_cast<std::size_t>(j) * kOrder + i] =
            std::round(value(gen) * 100.0) / 100.0;
    return v;
  }();
  return m;
}

// The eigenvalues, ascending, of the last run.
std::vector<long double> g_values;

void BM_JacobiEigen(benchmark::State& state) {
  numora::arrayss a(kOrder + 3, kOrder + 3), v(kOrder + 3, kOrder + 3);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i <= kOrder; ++i)
      for (int j = 1; j <= kOrder; ++j) a[i][j] = Matrix()[static_cast<std::size_t>(i - 1) * kOrder + (j - 1)];
    state.ResumeTiming();
    if (!numora::JacobiEigen(kOrder, a, v, LDBL_EPSILON, 100000000)) state.SkipWithError("no convergence");
  }
  g_values.clear();
  for (int i = 1; i <= kOrder; ++i) g_values.push_back(a[i][i]);
  std::sort(g_values.begin(), g_values.end());
}

const char* kPeerScript = R"(
import sys, time
import numpy as np
n = int(sys.argv[2])
a = np.fromfile(sys.argv[1], dtype='<f8').reshape(n, n)
np.linalg.eigh(a)
best = None
for _ in range(7):
    s = time.perf_counter()
    w, v = np.linalg.eigh(a)
    t = time.perf_counter() - s
    best = t if best is None or t < best else best
print('eigh', best)
print('check', repr(w[0]), repr(w[-1]))
)";

std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_symmetric_eigen_bench");
  if (!folder.ok()) {
    note = "cannot write the data file";
    return std::nullopt;
  }
  const std::string path = folder.File("matrix");
  numora::bench::WriteDoubles(path, Matrix());
  const auto result = numora::bench::RunPythonPeer(
      folder, {kPeerScript, path + " " + std::to_string(kOrder), 2, true},
      [](const numora::bench::PeerOutput& p) { return p.seconds.count("eigh") && p.check.size() == 2; });
  if (!result) note = "python3 with numpy not found (python3-numpy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  numora::bench::StayOnThisProcessor();
  Matrix();
  benchmark::RegisterBenchmark(kName, BM_JacobiEigen)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(3);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  const auto peer = numora::bench::RunBenchmarksThenPeer(reporter, "numpy", RunPeer);
  if (peer && reporter.seconds.count(kName)) {
    const double ours = reporter.seconds.at(kName), theirs = peer->seconds.at("eigh");
    std::printf("\nOrder %d, one processor: JacobiEigen %9.1f ms   numpy.linalg.eigh %9.1f ms   ratio %.2f (goal <= %.0f)\n",
                kOrder, ours * 1e3, theirs * 1e3, ours / theirs, kGoal);
    if (!g_values.empty())
      std::printf("  eigenvalues, smallest and largest: ours %.15g, %.15g; numpy %.15g, %.15g\n",
                  static_cast<double>(g_values.front()), static_cast<double>(g_values.back()), peer->check[0],
                  peer->check[1]);
  }
  benchmark::Shutdown();
  return 0;
}
