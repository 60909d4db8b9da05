// Formula evaluation and compiling, against muparser on the same formulas.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/numeric/expression_parser.h"

namespace {

using numora::TParser;

constexpr long kEvaluations = 10'000'000;

const char* const kSimple = "SIN(X)+X^2/3";
const char* const kSimplePeer = "sin(x)+x^2/3";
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

BENCHMARK(BM_Numora_Evaluate<&kSimple>)->Name("Numora/Simple")->Iterations(kEvaluations);
BENCHMARK(BM_Muparser_Evaluate<&kSimplePeer>)->Name("Muparser/Simple")->Iterations(kEvaluations);
BENCHMARK(BM_Numora_Evaluate<&kLong>)->Name("Numora/TwentyOperators")->Iterations(kEvaluations);
BENCHMARK(BM_Muparser_Evaluate<&kLongPeer>)->Name("Muparser/TwentyOperators")->Iterations(kEvaluations);
BENCHMARK(BM_Numora_Compile1000)->Name("Numora/Compile1000")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Muparser_Compile1000)->Name("Muparser/Compile1000")->Unit(benchmark::kMillisecond);

namespace {

// Prints each Numora time over the peer's time of the same case.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find("/iterations:"));
      times_[name] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, t] : times_) {
      if (name.rfind("Numora/", 0) != 0) continue;
      const std::string peer = "Muparser/" + name.substr(7);
      if (auto it = times_.find(peer); it != times_.end())
        std::printf("%-24s numora / muparser = %.3f\n", name.substr(7).c_str(), t / it->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
