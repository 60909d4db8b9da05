// Multiple regression of y on 10 variables over 100,000 rows, polynomial fits
// of degree 3 and 20 to 100,000 points, and their best degree (1..20),
// against numpy.linalg.lstsq and numpy.polyfit on the same data, measured in
// the same run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/numeric/polynomial_fit.h"
#include "analysis/numeric/regression_kernels.h"
#include "bench/support/bench_support.h"

namespace {

// Both sides of the comparison take their sizes from these two constants: the tables and arrays
// below are dimensioned by them, and RunPeer passes them to the Python script as its third and
// fourth arguments, where they set the reshape of the raw files.
constexpr int kRows = 100000;
constexpr int kVars = 10;

// Row-major: the 10 x values then y, with two decimals as typed into a grid.
const std::vector<double>& Table() {
  // Built on the first call and kept, so our kernels and the file written for numpy hold the same
  // numbers. The fixed seed repeats them from run to run.
  static const std::vector<double> table = [] {
    std::mt19937_64 gen(20261217);
    std::uniform_real_distribution<double> u(-50.0, 50.0);
    std::normal_distribution<double> noise(0.0, 5.0);
    std::vector<double> t(static_cast<std::size_t>(kRows) * (kVars + 1));
    for (int i = 0; i < kRows; ++i) {
      double* row = t.data() + static_cast<std::size_t>(i) * (kVars + 1);
      double y = 3.0 + noise(gen);
      for (int j = 0; j < kVars; ++j) {
        // Rounded before it enters y, so y follows from the x that is stored: 12.3456 becomes
        // 1234.56, then 1235, then 12.35.
        row[j] = std::round(u(gen) * 100.0) / 100.0;
        // The true coefficients alternate in sign and grow by a half: 0.5 for j = 0, -1 for j = 1,
        // up to -5 for j = 9, beside an intercept of 3.
        y += (j + 1) * 0.5 * (j % 2 ? -1 : 1) * row[j];
      }
      row[kVars] = std::round(y * 100.0) / 100.0;
    }
    return t;
  }();
  return table;
}

// Points of a noisy cubic on [-1, 2], x with three decimals.
const std::vector<double>& Curve() {
  static const std::vector<double> curve = [] {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 2.0);
    std::normal_distribution<double> noise(0.0, 0.2);
    std::vector<double> c(2 * static_cast<std::size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
      // Three decimals on [-1, 2] leave at most 3001 different x values, so many of the 100,000
      // points share an x.
      const double x = std::round(u(gen) * 1000.0) / 1000.0;
      // Pairs lie interleaved, x at 2i and y at 2i + 1, which the script reads back as a
      // two-column array.
      c[2 * i] = x;
      c[2 * i + 1] = 1 - 2 * x + 0.5 * x * x * x + noise(gen);
    }
    return c;
  }();
  return curve;
}

// Shifts the zero-based table to the one-based layout given to RegressionCore: the variables go to
// columns 1..10 and y to column 11, so Table's element 10 of row 0 lands in a[1][11]. Hence the
// extra row and column in the size.
numora::arrayss DesignMatrix() {
  numora::arrayss a(kRows + 1, kVars + 2);
  const std::vector<double>& t = Table();
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j <= kVars; ++j) a[i + 1][j + 1] = t[static_cast<std::size_t>(i) * (kVars + 1) + j];
  return a;
}

// The design matrix is converted on the first call only and then reused, while the result array
// starts from zeros each time. On return r[0] is the intercept, r[1] the first slope, and the
// multiple correlation sits at kVars + kRegMultipleR; main reads them there.
numora::arraydd Regress() {
  static const numora::arrayss a = DesignMatrix();
  numora::arraydd r(kVars + 10, 0.0L);
  std::int32_t n = kRows, m = kVars;
  numora::RegressionCore(n, m, a, r);
  return r;
}

struct CurvePoints {
  numora::arraydd x, y;
};

// Splits the interleaved curve into two one-based arrays; point i of the curve becomes element i +
// 1 of both.
CurvePoints Points() {
  CurvePoints p{numora::arraydd(kRows + 1), numora::arraydd(kRows + 1)};
  for (int i = 0; i < kRows; ++i) {
    p.x[i + 1] = Curve()[2 * i];
    p.y[i + 1] = Curve()[2 * i + 1];
  }
  return p;
}

// The points are rebuilt on every call, so that copy is part of the measured time. n goes in as
// the number of points and comes back as the chosen degree. Note the argument order: y before x.
int BestDegree() {
  CurvePoints p = Points();
  std::int32_t n = kRows;
  numora::LeastSquaresFitDriver(n, p.y, p.x);
  return n;
}

// The fit of one degree with its fitted values, as the least-squares
// forecast asks for it.
numora::arraydd FitDegree(int d) {
  // Unlike BestDegree, the points are converted once and shared by later calls of either degree.
  static const CurvePoints p = Points();
  numora::arraydd r, fitted;
  numora::PolynomialFit(kRows, p.x, p.y, d).Fit(d, r, &fitted);
  return r;
}

void BM_RegressionCore(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Regress());
}

void BM_LeastSquaresFitDriver(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BestDegree());
}

void BM_PolynomialFit3(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FitDegree(3));
}

void BM_PolynomialFit20(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FitDegree(20));
}

// The peer: the same regression by numpy.linalg.lstsq (with the fitted
// values and the multiple correlation); the fits of degree 3 and 20 by
// numpy.polyfit with their fitted values (numpy.polyval); and the best degree
// by numpy.polyfit of each degree 1..20 and the same criterion (McQuarrie's
// corrected Schwarz criterion on the residual sums); best of several runs.
const char* kPeerScript = R"(
import sys, time
import numpy as np
rows, nvars = int(sys.argv[3]), int(sys.argv[4])
t = np.fromfile(sys.argv[1], dtype='<f8').reshape(rows, nvars + 1)
c = np.fromfile(sys.argv[2], dtype='<f8').reshape(rows, 2)
def best(f, repeat=5):
    f()
    times = []
    for _ in range(repeat):
        s = time.perf_counter(); f(); times.append(time.perf_counter() - s)
    return min(times)
def regression():
    d = np.column_stack([np.ones(rows), t[:, :nvars]])
    y = t[:, nvars]
    b = np.linalg.lstsq(d, y, rcond=None)[0]
    fit = d @ b
    sse = np.sum((y - fit) ** 2); ssr = np.sum((fit - y.mean()) ** 2)
    return b, np.sqrt(ssr / (ssr + sse))
x, y = c[:, 0], c[:, 1]
def fit(d):
    p = np.polyfit(x, y, d)
    return p, np.polyval(p, x)
def degree():
    n, best_c, k = rows, 3e38, 0
    for d in range(1, 21):
        sse = np.sum((y - fit(d)[1]) ** 2)
        crit = n * np.log(sse / n) + (d + 1) * np.log(n) * n / (n - d - 3)
        if crit < best_c: best_c, k = crit, d
    return k
print('regression', best(regression))
print('fit3', best(lambda: fit(3)))
print('fit20', best(lambda: fit(20)))
print('degree', best(degree, 3))
b, r = regression()
print('check', repr(b[0]), repr(b[1]), repr(r), degree(), repr(fit(3)[0][0]))
)";

// The peer's check values: b0, b1, multiple R, best degree, the cubic's x^3
// coefficient
using PeerResult = numora::bench::PeerOutput;

// Writes both data sets as raw doubles, then runs the script on them; the argument order must
// match its sys.argv[1] to [4]. On failure it returns nullopt and puts the reason in note.
std::optional<PeerResult> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_regression_bench");
  if (!folder.ok()) {
    note = "cannot write the data files";
    return std::nullopt;
  }
  const std::string table_path = folder.File("table"), curve_path = folder.File("curve");
  numora::bench::WriteDoubles(table_path, Table());
  numora::bench::WriteDoubles(curve_path, Curve());
  const std::string args =
      table_path + " " + curve_path + " " + std::to_string(kRows) + " " + std::to_string(kVars);
  const std::optional<PeerResult> result =
      numora::bench::RunPythonPeer(folder, {kPeerScript, args, 5, true}, [](const PeerResult& peer) {
        // Main looks these times up with at(), which throws on a missing key. The script prints
        // fit3 before fit20, so the later one stands for both.
        return peer.seconds.count("regression") && peer.seconds.count("degree") && peer.seconds.count("fit20");
      });
  if (!result) note = "python3 with numpy not found (python3-numpy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Generates both data sets before anything is timed; otherwise the first benchmark to touch them
  // would pay for it.
  Table();
  Curve();
  // Each kept at the best of five repetitions, as numpy's runs are.
  using Function = void (*)(benchmark::State&);
  const std::pair<const char*, Function> benchmarks[] = {
      {"BM_RegressionCore", BM_RegressionCore},
      {"BM_PolynomialFit3", BM_PolynomialFit3},
      {"BM_PolynomialFit20", BM_PolynomialFit20},
      {"BM_LeastSquaresFitDriver", BM_LeastSquaresFitDriver},
  };
  for (const auto& [name, function] : benchmarks)
    benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Repetitions(5);
  // Keyed by function name alone, so the names in the pairs below must match the registered ones
  // exactly.
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::string note;
  const std::optional<PeerResult> peer = RunPeer(note);
  // A missing peer is not an error: our own times have been reported by now, and the exit code
  // stays 0.
  if (!peer) {
    std::cout << "\nnumpy: " << note << "\n";
    benchmark::Shutdown();
    return 0;
  }
  std::printf("\nSame data, numpy (best of several runs, ours best of five):\n");
  struct Pair {
    const char* mine;
    const char* theirs;
    const char* label;
    const char* goal;
  };
  const Pair pairs[] = {
      {"BM_RegressionCore", "regression", "lstsq", "<= 2"},
      {"BM_PolynomialFit3", "fit3", "polyfit + polyval, 3", "< 1"},
      {"BM_PolynomialFit20", "fit20", "polyfit + polyval, 20", "< 1"},
      {"BM_LeastSquaresFitDriver", "degree", "polyfit, degrees 1..20", "< 1"},
  };
  for (const Pair& p : pairs) {
    // A benchmark left out by --benchmark_filter has no recorded time, so its row is skipped.
    if (!reporter.seconds.count(p.mine)) continue;
    const double a = reporter.seconds.at(p.mine), b = peer->seconds.at(p.theirs);
    // Times are kept in seconds and shown in milliseconds: 0.030 against 0.020 prints 30.000 ms,
    // 20.000 ms and ratio 1.50. The goal is only printed, not compared.
    std::printf("  %-26s %9.3f ms   %-22s %9.3f ms   ratio %.2f (goal %s)\n", p.mine, a * 1e3, p.label, b * 1e3,
                a / b, p.goal);
  }
  if (peer->check.size() == 5) {
    // Computed again outside the timing, to show that both sides solve the same problem. Our cubic
    // is indexed by power, so x^3 is element 3, while numpy.polyfit puts the highest power first.
    const numora::arraydd r = Regress(), cubic = FitDegree(3);
    std::printf(
        "  agreement (ours / numpy): b0 %.15g / %.15g, b1 %.15g / %.15g, R %.15g / %.15g, degree %d / %g,\n"
        "  cubic's x^3 coefficient %.15g / %.15g\n",
        static_cast<double>(r[0]), peer->check[0], static_cast<double>(r[1]), peer->check[1],
        static_cast<double>(r[kVars + numora::kRegMultipleR]), peer->check[2], BestDegree(), peer->check[3],
        static_cast<double>(cubic[3]), peer->check[4]);
  }
  benchmark::Shutdown();
  return 0;
}
