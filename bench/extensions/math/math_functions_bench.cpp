// The math library's functions through the engine: mmul of two 500 x 500
// matrices, Sum of 10^6 elements and Sin of 10^6 elements, each a script
// function evaluated with RealCal, against numpy (x @ y, a.sum(), np.sin(a))
// on the same data in the same run (python3 with numpy as a subprocess;
// skipped with a note when absent). The ratios are printed at the end.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/extensions/math/math_bench_data.h"
#include "bench/extensions/math/math_bench_engine.h"
#include "bench/support/bench_support.h"

namespace {

constexpr int64_t kElements = 1000000;
constexpr int64_t kOrder = 500;

// The data sets' values, uniform in [-3.0, 3.0).
std::vector<double> RandomValues(int64_t n, uint64_t seed) {
  return numora::bench::RandomValues(n, seed, -3.0, 3.0);
}

const std::vector<double>& Data(int which) {
  static const std::vector<double> sets[3] = {RandomValues(kElements, 21), RandomValues(kOrder * kOrder, 22),
                                              RandomValues(kOrder * kOrder, 23)};
  return sets[which];
}

using Engine = numora::bench::MathEngine;

Engine& TheEngine() {
  static Engine engine(
      u"product(a, b) = math::mmul(a, b); total(a) = math::Sum(a); sines(a) = math::Sin(a);"
      u"arraytype() = math::array; matrixtype() = math::matrix;");
  return engine;
}

// What the engine computed, to be held against numpy's values.
struct Checks {
  double product00 = NAN;  // (x y)[0][0]
  double total = NAN;      // sum of a
  double sine_last = NAN;  // sin of a's last element
};
Checks& Seen() {
  static Checks checks;
  return checks;
}

void BM_MatrixProduct(benchmark::State& state) {
  Engine& e = TheEngine();
  if (!e.ok()) return state.SkipWithError("engine or QnMath32W.dll not loaded");
  const double type = e.Call(e.Get(u"matrixtype"));
  const double x = e.Make(type, {kOrder, kOrder}, Data(1));
  const double y = e.Make(type, {kOrder, kOrder}, Data(2));
  Engine::Function f = e.Get(u"product");
  for (auto _ : state) {
    f.params[0] = x;
    f.params[1] = y;
    const double c = e.Call(f);
    if (!e.Record(c)) return state.SkipWithError("mmul made no object");
    Seen().product00 = e.Record(c)->data[0];
    e.Free(c);
  }
  e.Free(x);
  e.Free(y);
}

void BM_Sum(benchmark::State& state) {
  Engine& e = TheEngine();
  if (!e.ok()) return state.SkipWithError("engine or QnMath32W.dll not loaded");
  const double a = e.Make(e.Call(e.Get(u"arraytype")), {kElements}, Data(0));
  Engine::Function f = e.Get(u"total");
  for (auto _ : state) {
    f.params[0] = a;
    Seen().total = e.Call(f);
    benchmark::DoNotOptimize(Seen().total);
  }
  e.Free(a);
}

void BM_Sin(benchmark::State& state) {
  Engine& e = TheEngine();
  if (!e.ok()) return state.SkipWithError("engine or QnMath32W.dll not loaded");
  const double a = e.Make(e.Call(e.Get(u"arraytype")), {kElements}, Data(0));
  Engine::Function f = e.Get(u"sines");
  for (auto _ : state) {
    f.params[0] = a;
    const double c = e.Call(f);
    if (!e.Record(c)) return state.SkipWithError("Sin made no object");
    Seen().sine_last = e.Record(c)->data[kElements - 1];
    e.Free(c);
  }
  e.Free(a);
}

const char* kPeerScript = R"(import sys, timeit
import numpy as np
n, order = int(sys.argv[2]), int(sys.argv[3])
raw = np.fromfile(sys.argv[1], dtype=np.float64)
a = raw[:n]
x = raw[n:n + order * order].reshape(order, order)
y = raw[n + order * order:].reshape(order, order)
def best(f, number):
    return min(timeit.repeat(f, number=number, repeat=7)) / number
print("matmul", best(lambda: x @ y, 5))
print("sum", best(lambda: a.sum(), 20))
print("sin", best(lambda: np.sin(a), 10))
print("check", repr((x @ y)[0][0]), repr(a.sum()), repr(np.sin(a)[-1]))
)";

// numpy's timings and check values, or nothing (with the reason in note).
std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_math_functions_bench");
  if (!folder.ok()) {
    note = "cannot write the data file";
    return std::nullopt;
  }
  const std::string data_path = folder.File("data");
  numora::bench::WriteDoubles(data_path, Data(0), Data(1), Data(2));
  const std::string args = data_path + " " + std::to_string(kElements) + " " + std::to_string(kOrder);
  const std::optional<numora::bench::PeerOutput> result = numora::bench::RunPythonPeer(
      folder, {kPeerScript, args, 3, true}, [](const numora::bench::PeerOutput& peer) {
        return peer.seconds.size() == 3 && peer.check.size() == 3;
      });
  if (!result) note = "python3 with numpy not found (python3-numpy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Runs of as many calls as numpy's, the best run counts, as numpy's time is
  // its best of several runs: on a busy machine a long run's mean is mostly
  // the time spent waiting for a processor.
  benchmark::RegisterBenchmark("BM_MatrixProduct", BM_MatrixProduct)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->Repetitions(7);
  benchmark::RegisterBenchmark("BM_Sum", BM_Sum)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20)
      ->Repetitions(15);
  benchmark::RegisterBenchmark("BM_Sin", BM_Sin)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10)
      ->Repetitions(7);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  const auto peer = numora::bench::RunBenchmarksThenPeer(reporter, "numpy", RunPeer);
  if (!peer) {
    benchmark::Shutdown();
    return 0;
  }
  std::printf("\nSame data, numpy (best of several runs):\n");
  const struct {
    const char* mine;
    const char* theirs;
    double seen;
    double check;
    const char* goal;
  } pairs[] = {{"BM_MatrixProduct", "matmul", Seen().product00, peer->check[0], ""},
               {"BM_Sum", "sum", Seen().total, peer->check[1], " (goal <= 3)"},
               {"BM_Sin", "sin", Seen().sine_last, peer->check[2], ""}};
  for (const auto& p : pairs) {
    if (!reporter.seconds.count(p.mine)) continue;
    const double a = reporter.seconds.at(p.mine), b = peer->seconds.at(p.theirs);
    std::printf("  %-18s %9.3f ms   numpy %-7s %9.3f ms   ratio %.2f%s   values %.17g / %.17g\n", p.mine,
                a * 1e3, p.theirs, b * 1e3, a / b, p.goal, p.seen, p.check);
  }
  std::printf(
      "  (the product and the sum are summed in extended precision, numpy's in double with BLAS\n"
      "   and pairwise summation)\n");
  benchmark::Shutdown();
  return 0;
}
