// The Markov forecast's transition matrix after K steps, 10 states: by
// repeated squaring as the command now takes it, beside K - 1 products one
// after the other (the first way), in the same run. The first way runs at
// K = 100,000 only; at K = 2e9 (the largest count the input box takes) its
// time is that one scaled by the number of products. Prints the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "analysis/numeric/matrix_kernels.h"
#include "bench/support/bench_support.h"
#include "computewin/numeric/markov_chain.h"

namespace {

constexpr int kStates = 10;
constexpr int kTodaySteps = 100000;
constexpr int kMostSteps = 2000000000;

numora::arrays Chain() {
  std::mt19937 gen(20261217);
  std::uniform_real_distribution<double> weight(0, 1);
  numora::arrays p(kStates + 2, kStates + 2);
  for (int i = 1; i <= kStates; ++i) {
    double sum = 0;
    for (int j = 1; j <= kStates; ++j) sum += p[i][j] = weight(gen);
    for (int j = 1; j <= kStates; ++j) p[i][j] /= sum;
  }
  return p;
}

void BM_MarkovSteps(benchmark::State& state) {
  const numora::arrays chain = Chain();
  numora::arraysd x0(kStates + 2), x(kStates + 2);
  x0[1] = 1;
  for (auto _ : state) {
    numora::arrays p = chain;
    int k = static_cast<int>(state.range(0));
    numora::MarkovSteps(kStates, k, p, x, x0);
    benchmark::DoNotOptimize(x.data());
  }
}

void BM_MarkovStepsToday(benchmark::State& state) {
  const numora::arrays chain = Chain();
  for (auto _ : state) {
    numora::arrays p = chain;
    numora::MatrixPower(kStates, static_cast<int>(state.range(0)) - 1, p);
    benchmark::DoNotOptimize(p.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("BM_MarkovSteps", BM_MarkovSteps)
      ->Arg(kTodaySteps)
      ->Arg(kMostSteps)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_MarkovStepsToday", BM_MarkovStepsToday)
      ->Arg(kTodaySteps)
      ->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string ours = "BM_MarkovSteps/" + std::to_string(kTodaySteps);
  const std::string most = "BM_MarkovSteps/" + std::to_string(kMostSteps);
  const std::string today = "BM_MarkovStepsToday/" + std::to_string(kTodaySteps);
  if (reporter.seconds.count(ours) && reporter.seconds.count(today) && reporter.seconds.count(most)) {
    const double a = reporter.seconds.at(ours), b = reporter.seconds.at(today), c = reporter.seconds.at(most);
    const double b_most = b * (static_cast<double>(kMostSteps) - 1) / (kTodaySteps - 1);
    std::printf("\n%d states, K = %d: squaring %.3f ms, one product after the other %.3f ms, ratio %.5f\n",
                kStates, kTodaySteps, a * 1e3, b * 1e3, a / b);
    std::printf("%d states, K = %d: squaring %.3f ms, one product after the other about %.0f s, ratio %.2g\n",
                kStates, kMostSteps, c * 1e3, b_most, c / b_most);
  }
  benchmark::Shutdown();
  return 0;
}
