// Network routines against scipy in the same run: the distances from every
// node of a random undirected network of 300 nodes (what facility location
// computes; scipy's floyd_warshall as the peer) and the maximum flow from
// node 1 to node 300 by the three node rules (scipy's maximum_flow as the
// peer). scipy runs as a python3 subprocess and is skipped with a note when
// it is not installed. Prints the ratios and both answers at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "computewin/numeric/arc_lists.h"
#include "computewin/numeric/network_distances.h"
#include "computewin/numeric/network_flow.h"

namespace {

constexpr int kNodes = 300;
// Must lie between kNodes - 1 (the spanning path alone, 299) and kNodes * (kNodes - 1) / 2 (every
// pair, 44,850). Above that, the filling loop in Links() would run forever, since repeated pairs
// are refused.
constexpr int kLinks = 1500;

struct Link {
  int s, e, value;
};

// A connected random network: a random spanning path plus random links,
// integer lengths (capacities) 1..20, no repeated pair.
const std::vector<Link>& Links() {
  // Built once from a fixed seed, so the benchmarks, the agreement check and the scipy script all
  // work on the same network.
  static const std::vector<Link> links = [] {
    std::mt19937 gen(20261217);
    std::uniform_int_distribution<int> node(1, kNodes), value(1, 20);
    std::vector<int> order(kNodes);
    for (int i = 0; i < kNodes; ++i) order[i] = i + 1;
    std::shuffle(order.begin(), order.end(), gen);
    std::vector<std::vector<char>> used(kNodes + 1, std::vector<char>(kNodes + 1));
    std::vector<Link> v;
    auto add = [&](int s, int e) {
      // A refused pair draws no value, but its two node draws are spent, so changing this test
      // changes the whole network after it.
      if (s == e || used[s][e]) return;
      // Marking both orders makes 5-9 and 9-5 the same link; a second one would overwrite the
      // first length in Matrix() and leave the two forms of the network unequal.
      used[s][e] = used[e][s] = 1;
      v.push_back({s, e, value(gen)});
    };
    // The path gives 299 links and joins all nodes, so every distance is finite and the sums can
    // be compared. The loop after it draws until 1,201 more are accepted.
    for (int i = 1; i < kNodes; ++i) add(order[i - 1], order[i]);
    while (static_cast<int>(v.size()) < kLinks) add(node(gen), node(gen));
    return v;
  }();
  return links;
}

numora::arrays Matrix() {
  numora::arrays w(kNodes + 3, kNodes + 3);
  for (const Link& l : Links()) w[l.s][l.e] = w[l.e][l.s] = l.value;
  return w;
}

// The links as the commands pass them: both directions of each.
std::vector<numora::NetworkArc<double>> Arcs() {
  std::vector<numora::NetworkArc<double>> rows;
  for (const Link& l : Links()) rows.push_back({l.s, l.e, static_cast<double>(l.value)});
  return numora::DistinctArcs(rows, true);
}

// Adds every ordered pair, so each distance counts twice, as it does in the sum over scipy's full
// matrix.
double AllDistancesSum() {
  numora::NetworkDistances distances(kNodes, Arcs());
  numora::arraysd dist(kNodes + 3);
  double sum = 0;
  for (int base = 1; base <= kNodes; ++base) {
    distances.From(base, dist);
    for (int k = 1; k <= kNodes; ++k) sum += dist[k];
  }
  return sum;
}

// Every distance, on one core (as floyd_warshall works): the lists of links
// built once, then the distances from each node in turn.
void BM_DistancesFromEveryNode(benchmark::State& state) {
  const std::vector<numora::NetworkArc<double>> arcs = Arcs();
  numora::arraysd dist(kNodes + 3);
  for (auto _ : state) {
    // Built inside the timed loop on purpose: the cost of making the lists belongs to the measured
    // work, while Arcs() above does not.
    numora::NetworkDistances distances(kNodes, arcs);
    for (int base = 1; base <= kNodes; ++base) distances.From(base, dist);
    benchmark::DoNotOptimize(dist.data());
  }
}

using FlowRoutine = void (*)(int, numora::arrays&, numora::arraysd&, int);

template <FlowRoutine routine>
void BM_MaxFlow(benchmark::State& state) {
  const numora::arrays w = Matrix();
  numora::arraysd result(2);
  for (auto _ : state) {
    // The routine takes the matrix by non-const reference, so each round starts from a fresh copy,
    // made with the clock stopped.
    state.PauseTiming();
    numora::arrays c = w;
    state.ResumeTiming();
    // The last argument is spelled out because a call through a function pointer cannot use
    // default arguments.
    routine(kNodes, c, result, numora::kMaxAugmentingPaths);
    benchmark::DoNotOptimize(result.data());
  }
}

// Takes the link file and the node count. Node numbers drop by one for Python, so source 0 and
// sink n - 1 are nodes 1 and 300. The matrix is int32 because maximum_flow accepts integer
// capacities only. The check line recomputes both answers outside the timing.
const char* kPeerScript = R"(import sys, timeit
import numpy as np
from scipy.sparse import csr_matrix
from scipy.sparse.csgraph import floyd_warshall, maximum_flow
links = np.loadtxt(sys.argv[1], dtype=np.int64, ndmin=2)
n = int(sys.argv[2])
w = np.zeros((n, n), dtype=np.int32)
w[links[:, 0] - 1, links[:, 1] - 1] = links[:, 2]
w[links[:, 1] - 1, links[:, 0] - 1] = links[:, 2]
g = csr_matrix(w)
floyd = min(timeit.repeat(lambda: floyd_warshall(g, directed=False), number=1, repeat=5))
flow = min(timeit.repeat(lambda: maximum_flow(g, 0, n - 1), number=1, repeat=5))
print("floyd", floyd)
print("maxflow", flow)
print("check", floyd_warshall(g, directed=False).sum(), maximum_flow(g, 0, n - 1).flow_value)
)";

std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_network_bench");
  if (!folder.ok()) {
    note = "cannot write the data file";
    return std::nullopt;
  }
  const std::string links_path = folder.File("links.txt");
  {
    // The inner block closes the stream, so the file is fully written before Python opens it.
    std::ofstream out(links_path);
    for (const Link& l : Links()) out << l.s << ' ' << l.e << ' ' << l.value << '\n';
  }
  const std::optional<numora::bench::PeerOutput> result = numora::bench::RunPythonPeer(
      folder, {kPeerScript, links_path + " " + std::to_string(kNodes), 2, true},
      [](const numora::bench::PeerOutput& peer) {
        // Accepts only output with both timings and exactly two check values; main reads them by
        // name and index without testing again.
        return peer.seconds.count("floyd") && peer.seconds.count("maxflow") && peer.check.size() == 2;
      });
  if (!result) note = "python3 with scipy not found (python3-scipy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Links();
  benchmark::RegisterBenchmark("BM_DistancesFromEveryNode", BM_DistancesFromEveryNode)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MaxFlowFirst", BM_MaxFlow<numora::MaxFlowFirst>)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MaxFlowLargest", BM_MaxFlow<numora::MaxFlowLargest>)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MaxFlowSmallest", BM_MaxFlow<numora::MaxFlowSmallest>)
      ->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  const std::optional<numora::bench::PeerOutput> peer =
      numora::bench::RunBenchmarksThenPeer(reporter, "scipy", RunPeer);
  // A missing peer is no failure: our own times have been reported, so the exit code stays 0.
  if (!peer) {
    benchmark::Shutdown();
    return 0;
  }
  std::printf("\nSame network (%d nodes, %d links), scipy.sparse.csgraph (best of five runs):\n", kNodes,
              kLinks);
  // The three node rules share one scipy time, as maximum_flow is run only one way.
  const std::pair<const char*, const char*> pairs[] = {{"BM_DistancesFromEveryNode", "floyd"},
                                                       {"BM_MaxFlowFirst", "maxflow"},
                                                       {"BM_MaxFlowLargest", "maxflow"},
                                                       {"BM_MaxFlowSmallest", "maxflow"}};
  for (const auto& [mine, theirs] : pairs) {
    // A benchmark left out by a command-line filter has no time, and at() would throw.
    if (!reporter.seconds.count(mine)) continue;
    // Below 1 means ours is faster: 2 ms against 8 ms prints 0.25.
    const double a = reporter.seconds.at(mine), b = peer->seconds.at(theirs);
    std::printf("  %-26s %9.3f ms   %-14s %9.3f ms   ratio %.2f\n", mine, a * 1e3,
                std::string(theirs) == "floyd" ? "floyd_warshall" : "maximum_flow", b * 1e3, a / b);
  }
  numora::arrays c = Matrix();
  numora::arraysd flow(2);
  numora::MaxFlowFirst(kNodes, c, flow);
  std::printf("  agreement (ours / scipy): distance sum %.0f / %.0f, maximum flow %g / %g\n",
              AllDistancesSum(), peer->check[0], static_cast<double>(flow[0]), peer->check[1]);
  benchmark::Shutdown();
  return 0;
}
