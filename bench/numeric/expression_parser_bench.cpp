// Formula evaluation and compiling, against muparser on the same formulas.
// The evaluations are repeated with the runs of both evaluators shuffled, so
// a change of the machine's load falls on both alike; the ratios are of the
// median times.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/numeric/expression_parser.h"

namespace {

using numora::TParser;

constexpr long kEvaluations = 10'000'000;
constexpr int kRuns = 7;

const char* const kSimple = "SIN(X)+X^2/3";
const char* const kSimplePeer = "sin(x)+x^2/3";
// The library sine alone, which the simple formula spends most of its time in.
const char* const kSine = "SIN(X)";
const char* const kSinePeer = "sin(x)";
// Twenty binary operators and a negation.
const char* const kLong = "X*X+3*X-2/X+SQRT(X)*0.5-X^3+LN(X+1)-COS(X)*X/7+EXP(-X)*2-X^2/5+ABS(X)";
const char* const kLongPeer = "x*x+3*x-2/x+sqrt(x)*0.5-x^3+ln(x+1)-cos(x)*x/7+exp(-x)*2-x^2/5+abs(x)";

// 1029 characters: a balanced tree of sums and products over calls.
std::string LongFormula(bool peer) {
  std::vector<std::string> terms;
  for (int k = 0; k < 24; ++k) {
    const std::string f = k % 2 ? (peer ? "cos" : "COS") : (peer ? "sin" : "SIN");
    const std::string x = peer ? "x" : "X";
    terms.push_back(f + "(1.2345678901234" + std::to_string(k % 10) + "*" + x + "+0.9876543210987" +
                    std::to_string(k % 7) + ")");
  }
  int round = 0;
  while (terms.size() > 1) {
    std::vector<std::string> next;
    for (std::size_t k = 0; k + 1 < terms.size(); k += 2)
      next.push_back("(" + terms[k] + ((round + k / 2) % 2 ? "*" : "+") + terms[k + 1] + ")");
    if (terms.size() % 2) next.push_back(terms.back());
    terms.swap(next);
    ++round;
  }
  return terms[0];
}

template <const char* const* Formula>
void BM_Numora_Evaluate(benchmark::State& state) {
  TParser p;
  p.X = 0.5;
  p.SetExpression(*Formula);
  double sum = 0;
  for (auto _ : state) {
    p.X += 1e-7;
    sum += static_cast<double>(p.Value());
  }
  benchmark::DoNotOptimize(sum);
}

template <const char* const* Formula>
void BM_Muparser_Evaluate(benchmark::State& state) {
  mu::Parser p;
  double x = 0.5;
  p.DefineVar("x", &x);
  p.SetExpr(*Formula);
  double sum = 0;
  for (auto _ : state) {
    x += 1e-7;
    sum += p.Eval();
  }
  benchmark::DoNotOptimize(sum);
}

void BM_Numora_Compile1000(benchmark::State& state) {
  const std::string f = LongFormula(false);
  TParser p;
  for (auto _ : state) p.SetExpression(f);
  state.SetLabel(std::to_string(f.size()) + " characters");
}

void BM_Muparser_Compile1000(benchmark::State& state) {
  const std::string f = LongFormula(true);
  mu::Parser p;
  double x = 0.5;
  p.DefineVar("x", &x);
  for (auto _ : state) {
    p.SetExpr(f);
    benchmark::DoNotOptimize(p.Eval());  // muparser compiles on the first evaluation
  }
}

}  // namespace

BENCHMARK(BM_Numora_Evaluate<&kSimple>)->Name("Numora/Simple")->Iterations(kEvaluations)->Repetitions(kRuns);
BENCHMARK(BM_Muparser_Evaluate<&kSimplePeer>)->Name("Muparser/Simple")->Iterations(kEvaluations)->Repetitions(kRuns);
BENCHMARK(BM_Numora_Evaluate<&kSine>)->Name("Numora/Sine")->Iterations(kEvaluations)->Repetitions(kRuns);
BENCHMARK(BM_Muparser_Evaluate<&kSinePeer>)->Name("Muparser/Sine")->Iterations(kEvaluations)->Repetitions(kRuns);
BENCHMARK(BM_Numora_Evaluate<&kLong>)
    ->Name("Numora/TwentyOperators")
    ->Iterations(kEvaluations)
    ->Repetitions(kRuns);
BENCHMARK(BM_Muparser_Evaluate<&kLongPeer>)
    ->Name("Muparser/TwentyOperators")
    ->Iterations(kEvaluations)
    ->Repetitions(kRuns);
BENCHMARK(BM_Numora_Compile1000)->Name("Numora/Compile1000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Muparser_Compile1000)->Name("Muparser/Compile1000")->Unit(benchmark::kMillisecond);

namespace {

using numora::bench::RecordingReporter;

// Prints each Numora time over the peer's time of the same case: the medians
// of the repeated runs, of wall and of CPU time.
void PrintRatios(const RecordingReporter& r) {
  const auto ratio = [&r](const std::string& ours, const std::string& peer, RecordingReporter::Clock clock) {
    return r.Median(ours, clock) / r.Median(peer, clock);
  };
  constexpr auto kWall = RecordingReporter::Clock::kReal, kCpu = RecordingReporter::Clock::kCpu;
  const std::map<std::string, std::string> goals = {{"Simple", "goal <= 0.8"}};
  for (const auto& [name, best] : r.seconds) {
    if (name.rfind("Numora/", 0) != 0) continue;
    const std::string which = name.substr(7), peer = "Muparser/" + which;
    if (!r.seconds.count(peer)) continue;
    const auto goal = goals.find(which);
    std::printf("%-24s numora / muparser = %.3f (CPU %.3f)%s%s\n", which.c_str(), ratio(name, peer, kWall),
                ratio(name, peer, kCpu), goal == goals.end() ? "" : ", ",
                goal == goals.end() ? "" : goal->second.c_str());
  }
  // Both evaluators call the same library sine; what the simple formula
  // costs beyond it is all either can save.
  if (r.seconds.count("Numora/Sine") && r.seconds.count("Muparser/Simple"))
    std::printf("%-24s numora's SIN(X) alone / muparser's simple formula = %.3f (CPU %.3f)\n", "Sine floor",
                ratio("Numora/Sine", "Muparser/Simple", kWall),
                ratio("Numora/Sine", "Muparser/Simple", kCpu));
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  // Shuffled runs unless the command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(args.begin(), args.end(),
                   [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; }))
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RecordingReporter reporter(RecordingReporter::Key::kFunctionAndArguments);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
}
