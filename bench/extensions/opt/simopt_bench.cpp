// qnopt::SimOpt on the Rosenbrock function (2 and 10 variables) run through
// the real engine, against scipy.optimize.fmin (Debian's python3-scipy) from
// the same start point and the same first simplex (every coordinate of the
// start times 1.05) in the same run. Reported per size: evaluations used,
// wall time per evaluation of each, and the ratio ours / scipy (goal: at
// most 1). Without python3-scipy the peer is skipped with a note.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "bench/extensions/opt/qnopt_bench_engine.h"
#include "bench/support/bench_support.h"

namespace {

constexpr int kIterations = 1000;
constexpr int kSizes[] = {2, 10};  // the numbers of variables, as the peer runs them

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Rosenbrock of n variables counting its calls; run() starts from
// (-1.2, 1, -1.2, 1, ...) with the factor 1.05 and gives the call count.
std::string Variable(int i) {
  std::string name = "x";
  name += std::to_string(i);
  return name;
}

std::u16string RosenbrockScript(int n) {
  std::string params, body, locals, start, slots;
  for (int i = 0; i < n; ++i) {
    const std::string x = Variable(i);
    params.append(i ? ", " : "").append(x);
    locals.append(x).append(", ");
    start.append(x).append(i % 2 ? " = 1, " : " = -1.2, ");
    slots.append(", &").append(x);
    if (i + 1 < n) {
      body.append(i ? " + " : "").append("100*(").append(Variable(i + 1)).append(" - ").append(x);
      body.append("^2)^2 + (1 - ").append(x).append(")^2");
    }
  }
  std::string script = "rb(";
  script.append(params).append(" : common calls) = calls++, ").append(body).append(";\n");
  script.append("run(: ").append(locals).append("v : common calls) = calls = 0, ").append(start);
  script.append("v = 1.05, qnopt::SimOpt(@rb, qnopt::optout, 0, qnopt::optstep, 0, qnopt::optmax, ");
  script.append(std::to_string(kIterations)).append(", qnopt::optstarter").append(slots);
  script.append(", &v), calls;\nrun();");
  return Widen(script);
}

struct PeerResult {
  double evaluations = 0;
  double seconds_per_evaluation = 0;
};

// scipy's fmin with the same budget, timed in its own process once per size:
// a line `n seconds-per-evaluation` per size and a check line of the
// evaluations each used.
const std::map<int, PeerResult>& Scipy() {
  static const std::map<int, PeerResult> results = [] {
    std::map<int, PeerResult> out;
    const std::string script =
        "import time\n"
        "try:\n"
        "    from scipy.optimize import fmin, rosen\n"
        "except ImportError:\n"
        "    raise SystemExit(0)\n"
        "evaluations = []\n"
        "for n in (2, 10):\n"
        "    x0 = [(-1.2 if i % 2 == 0 else 1.0) for i in range(n)]\n"
        "    best = None\n"
        "    for rep in range(5):\n"
        "        t = time.perf_counter()\n"
        "        r = fmin(rosen, x0, xtol=0, ftol=0, maxiter=" +
        std::to_string(kIterations) +
        ", maxfun=10**9, disp=0, full_output=1)\n"
        "        dt = time.perf_counter() - t\n"
        "        if best is None or dt < best[1]: best = (r[3], dt)\n"
        "    print(n, best[1] / best[0])\n"
        "    evaluations.append(best[0])\n"
        "print(\"check\", *evaluations)\n";
    const numora::bench::ScratchFolder folder("numora_simopt_bench");
    if (!folder.ok()) return out;
    const auto peer = numora::bench::RunPythonPeer(
        folder, {script.c_str(), "", std::size(kSizes)}, [](const numora::bench::PeerOutput& p) {
          return p.seconds.size() == std::size(kSizes) && p.check.size() == std::size(kSizes);
        });
    if (!peer) return out;
    for (size_t i = 0; i < std::size(kSizes); ++i)
      out[kSizes[i]] = {peer->check[i], peer->seconds.at(std::to_string(kSizes[i]))};
    return out;
  }();
  return results;
}

void BM_SimOptRosenbrock(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::bench::QnOptEngine& engine = numora::bench::TheQnOptEngine();
  if (!engine.Ready() || !engine.Compile(RosenbrockScript(n))) {
    state.SkipWithError("engine or QnOpt32W.dll not available");
    return;
  }
  double evaluations = 0;
  double total_evaluations = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    evaluations = engine.Run();
    total_evaluations += evaluations;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double ns_per_evaluation = total_evaluations > 0 ? seconds * 1e9 / total_evaluations : 0;
  state.counters["evaluations"] = evaluations;
  state.counters["ns_per_eval"] = ns_per_evaluation;
  const auto& peer = Scipy();
  const auto it = peer.find(n);
  if (it == peer.end()) {
    state.SetLabel("scipy peer skipped: python3-scipy not installed");
    return;
  }
  const double scipy_ns = it->second.seconds_per_evaluation * 1e9;
  state.counters["scipy_evaluations"] = it->second.evaluations;
  state.counters["scipy_ns_per_eval"] = scipy_ns;
  state.counters["ratio"] = scipy_ns > 0 ? ns_per_evaluation / scipy_ns : 0;
  state.SetLabel("ratio = ours / scipy per evaluation (goal <= 1)");
}
BENCHMARK(BM_SimOptRosenbrock)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
