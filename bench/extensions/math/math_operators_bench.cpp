// The math library's operators through the engine: element-wise + and * on
// arrays of 10^6 elements, + on arrays of 16 x 10^6 elements (128 MB each,
// where every result is memory the allocator does not keep) and the matrix
// product of two 500 x 500 matrices, each as a script function `A op B`
// evaluated with RealCal, against numpy on the same data in the same run
// (python3 with numpy as a subprocess; skipped with a note when absent).
// Goals: element-wise within 1.2x of numpy at 10^6, within 1.5x at 16 x
// 10^6. The large + is also set against a plain loop over the same arrays
// into a buffer written before (the memory's own speed).

#include <benchmark/benchmark.h>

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
constexpr int64_t kLargeElements = 16000000;
constexpr int64_t kOrder = 500;

// The data sets' values, uniform in [-1.0, 1.0).
std::vector<double> RandomValues(int64_t n, uint64_t seed) {
  return numora::bench::RandomValues(n, seed, -1.0, 1.0);
}

const std::vector<double>& Data(int which) {
  static const std::vector<double> sets[4] = {RandomValues(kElements, 11), RandomValues(kElements, 12),
                                              RandomValues(kOrder * kOrder, 13),
                                              RandomValues(kOrder * kOrder, 14)};
  return sets[which];
}

using Engine = numora::bench::MathEngine;

Engine& TheEngine() {
  static Engine engine(
      u"add(a, b) = a + b; mul(a, b) = a * b; arraytype() = math::array; matrixtype() = math::matrix;");
  return engine;
}

// `name`(A, B) with A and B made from the data sets, the result freed after
// each evaluation (numpy frees its result too).
void RunOperator(benchmark::State& state, const char16_t* name, bool matrices) {
  Engine& e = TheEngine();
  if (!e.ok()) {
    state.SkipWithError("engine or QnMath32W.dll not loaded");
    return;
  }
  Engine::Function type_fn = e.Get(matrices ? u"matrixtype" : u"arraytype");
  const double type = e.Call(type_fn);
  const std::vector<int64_t> sizes =
      matrices ? std::vector<int64_t>{kOrder, kOrder} : std::vector<int64_t>{kElements};
  const double a = e.Make(type, sizes, Data(matrices ? 2 : 0));
  const double b = e.Make(type, sizes, Data(matrices ? 3 : 1));
  Engine::Function f = e.Get(name);
  // One untimed call first: the result's memory is then the allocator's
  // own, as it is for numpy's repeated calls.
  f.params[0] = a;
  f.params[1] = b;
  e.Free(e.Call(f));
  for (auto _ : state) {
    f.params[0] = a;
    f.params[1] = b;
    const double c = e.Call(f);
    if (!e.Record(c)) {
      state.SkipWithError("the operator made no object");
      break;
    }
    benchmark::DoNotOptimize(e.Record(c)->data[0]);
    e.Free(c);
  }
  e.Free(a);
  e.Free(b);
}

// A + B on 16 x 10^6 elements, and the plain loop over the same arrays.
struct LargeOperands {
  double a = 0, b = 0;
  bool ok = false;
};

const LargeOperands& Large() {
  static const LargeOperands operands = [] {
    LargeOperands o;
    Engine& e = TheEngine();
    if (!e.ok()) return o;
    const double type = e.Call(e.Get(u"arraytype"));
    o.a = e.Make(type, {kLargeElements}, RandomValues(kLargeElements, 15));
    o.b = e.Make(type, {kLargeElements}, RandomValues(kLargeElements, 16));
    o.ok = e.Record(o.a) && e.Record(o.b);
    return o;
  }();
  return operands;
}

void BM_ElementwiseAddLarge(benchmark::State& state) {
  Engine& e = TheEngine();
  const LargeOperands& large = Large();
  if (!large.ok) {
    state.SkipWithError("engine or QnMath32W.dll not loaded");
    return;
  }
  Engine::Function f = e.Get(u"add");
  for (auto _ : state) {
    f.params[0] = large.a;
    f.params[1] = large.b;
    const double c = e.Call(f);
    if (!e.Record(c)) {
      state.SkipWithError("the operator made no object");
      break;
    }
    benchmark::DoNotOptimize(e.Record(c)->data[kLargeElements - 1]);
    e.Free(c);
  }
}

void BM_PlainLoopAddLarge(benchmark::State& state) {
  Engine& e = TheEngine();
  const LargeOperands& large = Large();
  if (!large.ok) {
    state.SkipWithError("engine or QnMath32W.dll not loaded");
    return;
  }
  const double* a = e.Record(large.a)->data;
  const double* b = e.Record(large.b)->data;
  std::vector<double> c(static_cast<std::size_t>(kLargeElements), 1.0);  // written before
  for (auto _ : state) {
    double* out = c.data();
    for (int64_t i = 0; i < kLargeElements; ++i) out[i] = a[i] + b[i];
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}

void BM_ElementwiseAdd(benchmark::State& state) { RunOperator(state, u"add", false); }
void BM_ElementwiseMultiply(benchmark::State& state) { RunOperator(state, u"mul", false); }
void BM_MatrixProduct(benchmark::State& state) { RunOperator(state, u"mul", true); }

const char* kPeerScript = R"(import sys, timeit
import numpy as np
n, order = int(sys.argv[3]), int(sys.argv[4])
raw = np.fromfile(sys.argv[1], dtype=np.float64)
a, b = raw[:n], raw[n:2 * n]
mat = np.fromfile(sys.argv[2], dtype=np.float64)
x, y = mat[:order * order].reshape(order, order), mat[order * order:].reshape(order, order)
def best(f, number):
    return min(timeit.repeat(f, number=number, repeat=7)) / number
print("add", best(lambda: a + b, 20))
print("mul", best(lambda: a * b, 20))
print("matmul", best(lambda: x @ y, 5))
rng = np.random.default_rng(15)
u, v = rng.uniform(-1.0, 1.0, 16000000), rng.uniform(-1.0, 1.0, 16000000)
print("add16m", best(lambda: u + v, 5))
)";

std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_math_bench");
  if (!folder.ok()) {
    note = "cannot write the data files";
    return std::nullopt;
  }
  const std::string arrays_path = folder.File("arrays"), matrices_path = folder.File("matrices");
  numora::bench::WriteDoubles(arrays_path, Data(0), Data(1));
  numora::bench::WriteDoubles(matrices_path, Data(2), Data(3));
  const std::string args =
      arrays_path + " " + matrices_path + " " + std::to_string(kElements) + " " + std::to_string(kOrder);
  const std::optional<numora::bench::PeerOutput> result = numora::bench::RunPythonPeer(
      folder, {kPeerScript, args, 0, true},
      [](const numora::bench::PeerOutput& peer) { return peer.seconds.size() == 4; });
  if (!result) note = "python3 with numpy not found (python3-numpy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Runs of 20 calls, the best run counts, as numpy's time is its best of
  // several runs of 20: on a busy machine a long run's mean is mostly the
  // time spent waiting for a processor.
  benchmark::RegisterBenchmark("BM_ElementwiseAdd", BM_ElementwiseAdd)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20)
      ->Repetitions(15);
  benchmark::RegisterBenchmark("BM_ElementwiseMultiply", BM_ElementwiseMultiply)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20)
      ->Repetitions(15);
  benchmark::RegisterBenchmark("BM_MatrixProduct", BM_MatrixProduct)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ElementwiseAddLarge", BM_ElementwiseAddLarge)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->Repetitions(5);
  benchmark::RegisterBenchmark("BM_PlainLoopAddLarge", BM_PlainLoopAddLarge)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5)
      ->Repetitions(5);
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
    const char* goal;
  } pairs[] = {{"BM_ElementwiseAdd", "add", "goal <= 1.2"},
               {"BM_ElementwiseMultiply", "mul", "goal <= 1.2"},
               {"BM_ElementwiseAddLarge", "add16m", "goal <= 1.5"},
               {"BM_MatrixProduct", "matmul", "80-bit sums against BLAS: no goal"}};
  for (const auto& p : pairs) {
    if (!reporter.seconds.count(p.mine)) continue;
    const double a = reporter.seconds.at(p.mine), b = peer->seconds.at(p.theirs);
    std::printf("  %-24s %9.3f ms   numpy %-7s %9.3f ms   ratio %.2f (%s)\n", p.mine, a * 1e3, p.theirs,
                b * 1e3, a / b, p.goal);
  }
  if (reporter.seconds.count("BM_ElementwiseAddLarge") && reporter.seconds.count("BM_PlainLoopAddLarge")) {
    const double a = reporter.seconds.at("BM_ElementwiseAddLarge"), b = reporter.seconds.at("BM_PlainLoopAddLarge");
    std::printf("  %-24s %9.3f ms   plain loop    %9.3f ms   ratio %.2f (the memory's speed: no goal)\n",
                "BM_ElementwiseAddLarge", a * 1e3, b * 1e3, a / b);
  }
  benchmark::Shutdown();
  return 0;
}
