// qnopt::isolve run through the real engine against scipy.optimize.brentq
// scanning the same grid (Debian's python3-scipy, timed in its own process in
// the same run). Two equations: sin(x) = 0 on (0.5, 50) with a geometric
// grid of 200 points, and a quintic over the whole default range
// (-1e50, 1e50), 2000 points split between the two sides. Printed per case:
// the time of one whole search each and the ratio ours / scipy, and the
// number of roots each found. Ours is the best of five repetitions, as the
// peer's is the best of its runs, and both run on one processor. isolve does
// more than the peer (each grid interval searched for roots that keep f's
// sign at its ends, and a continued-fraction run from the middle of every
// grid interval between the first and last converging grid points): the
// sine's goal is at most 10, the quintic's at most 2.
// Without python3-scipy the peer is skipped with a note.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "bench/extensions/opt/qnopt_bench_engine.h"
#include "bench/support/bench_support.h"

namespace {

struct Case {
  const char* name;
  const char16_t* script;
  int goal;  // the ratio to scipy not to exceed
};

const Case kCases[] = {
    {"sine", u"f(x) = sin(x); qnopt::isolve(@f, qnopt::optrange, 0.5, 50, qnopt::optout, 0);", 10},
    {"quintic",
     u"f(x) = x^5 - 3*x^4 - 2*x^3 + 7*x^2 + x - 2; qnopt::isolve(@f, qnopt::optmax, 2000, qnopt::optout, "
     u"0);",
     2},
};

std::map<std::string, double> g_roots;

void BM_Isolve(benchmark::State& state, const Case& c) {
  numora::bench::QnOptEngine& engine = numora::bench::TheQnOptEngine();
  if (!engine.Ready() || !engine.Compile(c.script)) {
    state.SkipWithError("engine or QnOpt32W.dll not available");
    return;
  }
  double roots = 0;
  for (auto _ : state) roots = engine.Run();
  state.counters["roots"] = roots;
  g_roots[c.name] = roots;
}

// The same grids; every sign change between neighbours is solved by brentq.
constexpr const char* kPeerScript = R"(
import math, sys, time
import numpy as np
from scipy.optimize import brentq

def scan(f, xs):
    ys = [f(x) for x in xs]
    roots = []
    for i in range(1, len(xs)):
        if ys[i - 1] == 0:
            roots.append(xs[i - 1])
        elif ys[i - 1] * ys[i] < 0:
            roots.append(brentq(f, xs[i - 1], xs[i], xtol=1e-12))
    return roots

def best(run, repeats):
    t = None
    for _ in range(repeats):
        start = time.perf_counter()
        found = run()
        dt = time.perf_counter() - start
        t = dt if t is None or dt < t else t
    return t, found

sine = lambda: scan(math.sin, np.geomspace(0.5, 50, 200))
quintic_f = lambda x: x**5 - 3*x**4 - 2*x**3 + 7*x**2 + x - 2
side = np.geomspace(1e-50, 1e50, 1000)
def quintic():
    with np.errstate(over='ignore'):
        return scan(quintic_f, side) + scan(quintic_f, -side[::-1])
counts = []
for name, run in (("sine", sine), ("quintic", quintic)):
    t, found = best(run, 20)
    print(name, t)
    counts.append(len(found))
print("check", *counts)
)";

std::optional<numora::bench::PeerOutput> RunPeer() {
  const numora::bench::ScratchFolder folder("numora_isolve_bench");
  if (!folder.ok()) return std::nullopt;
  return numora::bench::RunPythonPeer(
      folder, {kPeerScript, "", std::size(kCases)}, [](const numora::bench::PeerOutput& p) {
        return p.seconds.size() == std::size(kCases) && p.check.size() == std::size(kCases);
      });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  numora::bench::StayOnThisProcessor();
  for (const Case& c : kCases)
    benchmark::RegisterBenchmark((std::string("BM_Isolve/") + c.name).c_str(), BM_Isolve, c)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto peer = RunPeer();
  if (!peer) {
    std::cout << "\nscipy: python3 with scipy not found (python3-scipy): peer skipped\n";
    benchmark::Shutdown();
    return 0;
  }
  std::printf("\nSame grids, scipy.optimize.brentq on every sign change (best of 20 runs):\n");
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    const std::string mine = std::string("BM_Isolve/") + c.name;
    if (!reporter.seconds.count(mine)) continue;
    const double a = reporter.seconds.at(mine);
    const double b = peer->seconds.at(c.name);
    std::printf(
        "  %-8s isolve %9.3f ms (%2.0f roots)   scipy %9.3f ms (%2.0f roots)   ratio %.2f (goal <= %d)\n",
        c.name, a * 1e3, g_roots[c.name], b * 1e3, peer->check[i], a / b, c.goal);
  }
  benchmark::Shutdown();
  return 0;
}
