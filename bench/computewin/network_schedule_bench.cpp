// The network commands near the program's limit of 4,000 nodes: the PERT
// schedule, the one-way longest path and facility location (the distances
// from every node), as the commands compute them from the typed rows, beside
// the same work done the way it was first written (relaxation passes over the
// square matrix, in the same run, at the sizes it finishes in). Prints the
// ratios at the end, and the time at 4,000 nodes against the goal of 1 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "computewin/numeric/arc_lists.h"
#include "computewin/numeric/network_distances.h"
#include "computewin/numeric/network_routines.h"
#include "tests/computewin/numeric/network_pass_reference.h"

namespace {

using numora::NetworkArc;

constexpr int kTodaySize = 300;
constexpr int kSizes[] = {300, 1000, 2000, 4000};

// A project network: nodes in a random order, node 1 first and node n last,
// each node reached from the one before it in that order and from up to two
// other earlier ones; durations 1 .. 20 with two decimals.
const std::vector<NetworkArc<long double>>& ProjectRows(int n) {
  static std::map<int, std::vector<NetworkArc<long double>>> made;
  auto& rows = made[n];
  if (rows.empty()) {
    std::mt19937 gen(20261217 + n);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin() + 1, order.end() - 1, gen);
    std::uniform_int_distribution<int> duration(100, 2000);
    for (int p = 1; p < n; ++p) {
      rows.push_back({order[p - 1], order[p], duration(gen) / 100.0L});
      for (int extra = 0; extra < 2; ++extra) {
        const int from = std::uniform_int_distribution<int>(0, p - 1)(gen);
        rows.push_back({order[from], order[p], duration(gen) / 100.0L});
      }
    }
  }
  return rows;
}

template <class Value>
std::vector<NetworkArc<Value>> As(const std::vector<NetworkArc<long double>>& rows) {
  std::vector<NetworkArc<Value>> v;
  for (const auto& r : rows) v.push_back({r.tail, r.head, static_cast<Value>(static_cast<float>(r.value))});
  return v;
}

template <class Matrix>
Matrix MatrixOf(int n, const std::vector<NetworkArc<long double>>& rows, bool undirected) {
  Matrix m(n + 3, n + 3);
  for (const auto& r : rows) {
    m[r.tail][r.head] = static_cast<float>(r.value);
    if (undirected) m[r.head][r.tail] = m[r.tail][r.head];
  }
  return m;
}

void BM_Pert(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto& rows = ProjectRows(n);
  numora::arraydd e(n + 3), l(n + 3);
  for (auto _ : state) {
    const auto arcs = numora::DistinctArcs(rows, false);
    numora::PertEarliest(n, arcs, e);
    numora::PertLatest(n, arcs, e[n], l);
    benchmark::DoNotOptimize(l.data());
  }
}

void BM_PertToday(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const numora::arrayss a = MatrixOf<numora::arrayss>(n, ProjectRows(n), false);
  numora::arraydd e(n + 3), l(n + 3);
  for (auto _ : state) {
    numora::reference::PertForwardPass(n, a, e);
    numora::reference::PertBackwardPass(n, a, e[n], l);
    benchmark::DoNotOptimize(l.data());
  }
}

void BM_LongestPath(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto rows = As<double>(ProjectRows(n));
  for (auto _ : state) {
    const numora::OneWayPath path = numora::LongestOneWayPath(n, numora::DistinctArcs(rows, false));
    benchmark::DoNotOptimize(path.length);
  }
}

void BM_LongestPathToday(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const numora::arrays w = MatrixOf<numora::arrays>(n, ProjectRows(n), false);
  numora::arrayi on_path(n + 3);
  for (auto _ : state) {
    numora::arrayid t(n + 3, n + 3);
    benchmark::DoNotOptimize(numora::reference::LongestPathDirected(n, w, on_path, t));
  }
}

// Facility location: the distances from every node and their sums (on as
// many cores as the machine offers, up to eight).
void BM_Location(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto rows = As<double>(ProjectRows(n));
  numora::arraysd sums(n + 3);
  for (auto _ : state) {
    numora::DistanceSumsFromEveryNode(n, numora::DistinctArcs(rows, true), sums);
    benchmark::DoNotOptimize(sums.data());
  }
}

void BM_LocationToday(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const numora::arrays w = MatrixOf<numora::arrays>(n, ProjectRows(n), true);
  numora::arraysd dist(n + 3), sums(n + 3);
  for (auto _ : state) {
    for (int k = 1; k <= n; ++k) {
      numora::reference::BaseNodeDistances(n, k, w, dist);
      double sum = 0;
      for (int i = 1; i <= n; ++i) sum += dist[i];
      sums[k] = static_cast<float>(std::min(sum, numora::kUnreachableDistance));
    }
    benchmark::DoNotOptimize(sums.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  using Bench = void (*)(benchmark::State&);
  struct Pair {
    const char* name;
    Bench ours, today;
  };
  for (const Pair& p : {Pair{"Pert", BM_Pert, BM_PertToday}, Pair{"LongestPath", BM_LongestPath, BM_LongestPathToday},
                        Pair{"Location", BM_Location, BM_LocationToday}}) {
    const std::string name = p.name;
    const Bench ours = p.ours, today = p.today;
    auto* b = benchmark::RegisterBenchmark(("BM_" + name).c_str(), ours)->Unit(benchmark::kMillisecond);
    for (int n : kSizes) b->Arg(n);
    benchmark::RegisterBenchmark(("BM_" + name + "Today").c_str(), today)
        ->Arg(kTodaySize)
        ->Unit(benchmark::kMillisecond);
  }
  numora::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nSame networks (three arcs a node), the first way of computing at %d nodes:\n", kTodaySize);
  for (const char* name : {"Pert", "LongestPath", "Location"}) {
    const std::string ours = std::string("BM_") + name + "/" + std::to_string(kTodaySize);
    const std::string today = std::string("BM_") + name + "Today/" + std::to_string(kTodaySize);
    const std::string limit = std::string("BM_") + name + "/4000";
    if (!reporter.seconds.count(ours) || !reporter.seconds.count(today)) continue;
    const double a = reporter.seconds.at(ours), b = reporter.seconds.at(today);
    std::printf("  %-12s ours %9.3f ms   first way %10.3f ms   ratio %8.4f", name, a * 1e3, b * 1e3, a / b);
    if (reporter.seconds.count(limit))
      std::printf("   at 4,000 nodes %8.3f ms (goal: under 1 s)", reporter.seconds.at(limit) * 1e3);
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
