// qnopt::solve and qnopt::GOpt run through the real engine against scipy
// (Debian's python3-scipy, timed in its own process in the same run):
// - solve on x^2 + y^2 = 4, x y = 1 (four roots) against fsolve started from
//   a 10 x 10 grid over (-5, 5)^2, which finds the same four;
// - GOpt on Himmelblau's function from (1, 1) with list scans and circles
//   against brute (a 50 x 50 grid over (-5, 5)^2, then fmin) and
//   differential_evolution on the same box.
// Printed per case: the evaluations of the user's function each method used,
// the time per evaluation of each, and the ratio ours / scipy of the time per
// evaluation (goal: at most 1, the engine's compiled functions against
// Python callables). Without python3-scipy the peer is skipped with a note.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "bench/extensions/opt/qnopt_bench_engine.h"
#include "bench/support/bench_support.h"

namespace {

// Each script's last value is the number of evaluations of the user's
// function in that run.
constexpr const char16_t* kSolveScript =
    u"s(x, y, r1, r2 : common n) = n++, r1 = x^2 + y^2 - 4, r2 = x*y - 1;"
    u"run(: common n) = n = 0, qnopt::solve(@s, qnopt::optout, 0, qnopt::optnum, 4), n;"
    u"run();";
constexpr const char16_t* kGOptScript =
    u"h(x, y : common n) = n++, (x^2 + y - 11)^2 + (x + y^2 - 7)^2;"
    u"run(: common n) = n = 0, qnopt::GOpt(@h, qnopt::optout, 0, qnopt::optmode, 1, qnopt::optdeep, 1), n;"
    u"run();";

// Evaluations per run and seconds per run of our side, by benchmark.
std::map<std::string, double>& Evaluations() {
  static std::map<std::string, double> e;
  return e;
}

void RunScript(benchmark::State& state, const char* name, const char16_t* script) {
  numora::bench::QnOptEngine& engine = numora::bench::TheQnOptEngine();
  if (!engine.Ready() || !engine.Compile(script)) {
    state.SkipWithError("engine or QnOpt32W.dll not available");
    return;
  }
  double evaluations = 0;
  double runs = 0;
  for (auto _ : state) {
    evaluations += engine.Run();
    ++runs;
  }
  Evaluations()[name] = runs > 0 ? evaluations / runs : 0;
  state.counters["evaluations"] = Evaluations()[name];
}

void BM_SolveCircleHyperbola(benchmark::State& state) { RunScript(state, "solve", kSolveScript); }
BENCHMARK(BM_SolveCircleHyperbola)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GOptHimmelblau(benchmark::State& state) { RunScript(state, "gopt", kGOptScript); }
BENCHMARK(BM_GOptHimmelblau)->Unit(benchmark::kMillisecond)->UseRealTime();

// For each method: "<name>_evals <count>" and "<name>_seconds <one run>".
constexpr const char* kPeerScript = R"(
import itertools, time
import numpy as np
from scipy.optimize import fsolve, brute, differential_evolution, fmin

calls = 0
def system(v):
    global calls
    calls += 1
    return [v[0] ** 2 + v[1] ** 2 - 4, v[0] * v[1] - 1]

def himmelblau(v):
    global calls
    calls += 1
    return (v[0] ** 2 + v[1] - 11) ** 2 + (v[0] + v[1] ** 2 - 7) ** 2

def fsolve_all():
    roots = []
    for start in itertools.product(np.linspace(-5, 5, 10), repeat=2):
        x = fsolve(system, start, xtol=1e-12)
        if max(abs(r) for r in system(x)) < 1e-6 and all(np.max(np.abs(x - y)) > 1e-6 for y in roots):
            roots.append(x)
    return roots

def run_brute():
    return brute(himmelblau, ((-5, 5), (-5, 5)), Ns=50, finish=fmin)

def run_de():
    return differential_evolution(himmelblau, [(-5, 5), (-5, 5)], seed=1, tol=1e-12)

for name, job in (("fsolve", fsolve_all), ("brute", run_brute), ("de", run_de)):
    best = None
    for _ in range(5):
        calls = 0
        start = time.perf_counter()
        job()
        t = time.perf_counter() - start
        best = t if best is None or t < best else best
    print(name + "_evals", calls)
    print(name + "_seconds", best)
)";

std::optional<numora::bench::PeerOutput> RunPeer() {
  char path[] = "/tmp/numora_qnopt_search_bench_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return std::nullopt;
  close(fd);
  const std::string script = std::string(path) + ".py";
  if (FILE* out = std::fopen(script.c_str(), "w")) {
    std::fputs(kPeerScript, out);
    std::fclose(out);
  } else {
    return std::nullopt;
  }
  std::optional<numora::bench::PeerOutput> result;
  for (const char* python : numora::bench::kPythonInterpreters) {
    const auto output = numora::bench::CommandOutput(std::string(python) + " " + script + " 2>/dev/null");
    if (!output) continue;
    result = numora::bench::ParsePeerOutput(*output, 0);
    break;
  }
  std::remove(script.c_str());
  std::remove(path);
  if (!result || result->seconds.empty()) return std::nullopt;
  return result;
}

void Compare(const char* what, double ours_seconds, double ours_evaluations,
             const numora::bench::PeerOutput& peer, const std::string& name) {
  const auto evals = peer.seconds.find(name + "_evals");
  const auto seconds = peer.seconds.find(name + "_seconds");
  if (evals == peer.seconds.end() || seconds == peer.seconds.end() || evals->second <= 0 ||
      ours_evaluations <= 0)
    return;
  const double ours_per = ours_seconds / ours_evaluations;
  const double peer_per = seconds->second / evals->second;
  std::printf(
      "%s: ours %.0f evaluations, %.1f ns each; %s %.0f evaluations, %.1f ns each; ratio %.3f (goal <= 1)\n",
      what, ours_evaluations, ours_per * 1e9, name.c_str(), evals->second, peer_per * 1e9,
      ours_per / peer_per);
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto peer = RunPeer();
  if (!peer) {
    std::printf("note: python3 with scipy not found (python3-scipy): peer skipped\n");
    return 0;
  }
  const auto solve = reporter.seconds.find("BM_SolveCircleHyperbola");
  if (solve != reporter.seconds.end())
    Compare("solve, circle and hyperbola", solve->second, Evaluations()["solve"], *peer, "fsolve");
  const auto gopt = reporter.seconds.find("BM_GOptHimmelblau");
  if (gopt != reporter.seconds.end()) {
    Compare("GOpt, Himmelblau", gopt->second, Evaluations()["gopt"], *peer, "brute");
    Compare("GOpt, Himmelblau", gopt->second, Evaluations()["gopt"], *peer, "de");
  }
  return 0;
}
