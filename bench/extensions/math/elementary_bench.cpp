// The math library's element-wise functions through the engine: Sin, Cos,
// Exp and Ln of 10^6 elements, each a script function evaluated with
// RealCal, against numpy (np.sin, np.cos, np.exp, np.log) on the same data in
// the same run (python3 with numpy as a subprocess; skipped with a note when
// absent). Both run on one processor; ours is the best of several runs of
// ten calls, as numpy's is the best of its runs. Goal: at most 3 times
// numpy's time. The ratios are printed at the end with a value of each side.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/extensions/math/math_bench_data.h"
#include "bench/extensions/math/math_bench_engine.h"
#include "bench/support/bench_support.h"

namespace {

constexpr int64_t kElements = 1000000;

struct Function {
  const char* bench;       // our benchmark's name
  const char16_t* script;  // the script function that calls it
  const char* peer;        // numpy's function
  double low, high;        // the arguments, uniform in [low, high)
  uint64_t seed;
};

const Function kFunctions[] = {
    {"BM_Sin", u"sines", "sin", -10, 10, 31},
    {"BM_Cos", u"cosines", "cos", -10, 10, 32},
    {"BM_Exp", u"exps", "exp", -50, 50, 33},
    {"BM_Ln", u"logs", "log", 1e-3, 1e3, 34},
};

const std::vector<double>& Data(const Function& f) {
  static std::map<const Function*, std::vector<double>> sets;
  auto [it, fresh] = sets.try_emplace(&f);
  if (fresh) it->second = numora::bench::RandomValues(kElements, f.seed, f.low, f.high);
  return it->second;
}

using Engine = numora::bench::MathEngine;

Engine& TheEngine() {
  static Engine engine(
      u"sines(a) = math::Sin(a); cosines(a) = math::Cos(a); exps(a) = math::Exp(a); logs(a) = math::Ln(a);"
      u"arraytype() = math::array;");
  return engine;
}

// The last element of each result, to be held against numpy's.
std::map<std::string, double>& Seen() {
  static std::map<std::string, double> seen;
  return seen;
}

void BM_Elementary(benchmark::State& state, const Function* fn) {
  Engine& e = TheEngine();
  if (!e.ok()) return state.SkipWithError("engine or QnMath32W.dll not loaded");
  const double a = e.Make(e.Call(e.Get(u"arraytype")), {kElements}, Data(*fn));
  Engine::Function f = e.Get(fn->script);
  for (auto _ : state) {
    f.params[0] = a;
    const double c = e.Call(f);
    if (!e.Record(c)) return state.SkipWithError("the function made no object");
    Seen()[fn->bench] = e.Record(c)->data[kElements - 1];
    e.Free(c);
  }
  e.Free(a);
}

const char* kPeerScript = R"(import sys, timeit
import numpy as np
n = int(sys.argv[2])
raw = np.fromfile(sys.argv[1], dtype=np.float64)
sets = {name: raw[i * n:(i + 1) * n] for i, name in enumerate(["sin", "cos", "exp", "log"])}
check = []
for name, data in sets.items():
    f = getattr(np, name)
    print(name, min(timeit.repeat(lambda: f(data), number=10, repeat=7)) / 10)
    check.append(repr(f(data)[-1]))
print("check", " ".join(check))
)";

// numpy's timings and check values, or nothing (with the reason in note).
std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_elementary_bench");
  if (!folder.ok()) {
    note = "cannot write the data file";
    return std::nullopt;
  }
  const std::string data_path = folder.File("data");
  numora::bench::WriteDoubles(data_path, Data(kFunctions[0]), Data(kFunctions[1]), Data(kFunctions[2]),
                              Data(kFunctions[3]));
  const std::optional<numora::bench::PeerOutput> result = numora::bench::RunPythonPeer(
      folder, {kPeerScript, data_path + " " + std::to_string(kElements), 4, true},
      [](const numora::bench::PeerOutput& peer) { return peer.seconds.size() == 4 && peer.check.size() == 4; });
  if (!result) note = "python3 with numpy not found (python3-numpy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  numora::bench::StayOnThisProcessor();
  for (const Function& f : kFunctions)
    benchmark::RegisterBenchmark(f.bench, BM_Elementary, &f)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10)
        ->Repetitions(7);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  const auto peer = numora::bench::RunBenchmarksThenPeer(reporter, "numpy", RunPeer);
  if (!peer) {
    benchmark::Shutdown();
    return 0;
  }
  std::printf("\nSame data, one processor, numpy (best of several runs):\n");
  for (size_t i = 0; i < std::size(kFunctions); ++i) {
    const Function& f = kFunctions[i];
    if (!reporter.seconds.count(f.bench)) continue;
    const double a = reporter.seconds.at(f.bench), b = peer->seconds.at(f.peer);
    std::printf("  %-8s %8.3f ms   numpy %-4s %8.3f ms   ratio %.2f (goal <= 3)   values %.17g / %.17g\n", f.bench,
                a * 1e3, f.peer, b * 1e3, a / b, Seen()[f.bench], peer->check[i]);
  }
  benchmark::Shutdown();
  return 0;
}
