// The dense simplex method against GLPK behind LP.dll (through the bridge, so
// the peer also pays for loading the library at every call, as the program
// does), on the same dense 40 x 40 programme, in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "bench/support/bench_support.h"
#include "computewin/numeric/linear_op_bridge.h"
#include "computewin/numeric/linear_programming.h"
#include "platform/program_folder.h"

namespace {

constexpr int kSize = 40;

// Maximise a positive cost over kSize less-or-equal rows of positive numbers.
struct Programme {
  numora::arrays a;
  numora::arrayi kinds;
  Programme() : a(kSize + 1, kSize + 2), kinds(kSize + 1, -1) {
    std::mt19937 gen(20261217);
    std::uniform_int_distribution<int> value(1, 20);
    for (int i = 0; i <= kSize; ++i)
      for (int j = 1; j <= kSize + 1; ++j) a[i][j] = value(gen);
    a[0][kSize + 1] = 0;
    for (int i = 1; i <= kSize; ++i) a[i][kSize + 1] *= 10;
  }
};

const Programme& TheProgramme() {
  static const Programme p;
  return p;
}

void Solve(benchmark::State& state, numora::LinearProgramSolver solver) {
  const Programme& p = TheProgramme();
  numora::arraysd x(kSize + 2);
  for (auto _ : state) {
    int code = 0;
    std::fill(x.begin(), x.end(), 0.0f);
    solver(1, kSize, kSize, kSize, 0, 0, code, p.a, p.kinds, x);
    if (code != numora::kLpSolved) state.SkipWithError("not solved");
    benchmark::DoNotOptimize(x.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  numora::SetProgramFolder(std::string(NUMORA_LP_FOLDER));
  benchmark::RegisterBenchmark("BM_SimplexSolve", Solve, numora::SimplexSolve)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_LinearOpBridge", Solve, numora::LinearOpBridge)
      ->Unit(benchmark::kMicrosecond);
  numora::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.seconds.count("BM_SimplexSolve") && reporter.seconds.count("BM_LinearOpBridge")) {
    const double ours = reporter.seconds.at("BM_SimplexSolve"),
                 peer = reporter.seconds.at("BM_LinearOpBridge");
    std::printf("\n%d x %d programme: simplex %.1f us, GLPK through LP.dll %.1f us, ratio %.2f\n", kSize,
                kSize, ours * 1e6, peer * 1e6, ours / peer);
  }
  benchmark::Shutdown();
  return 0;
}
