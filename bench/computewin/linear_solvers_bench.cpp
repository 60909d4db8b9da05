// Linear solvers against LAPACK in the same run: random diagonally dominant
// systems of order 200, 500 and 1000 solved by complete pivoting and by the
// Gauss-Jordan reduction (dgesv as the peer), and a 5,000 x 3 least-squares
// system (dgels as the peer). Prints the ratios at the end.

#include <benchmark/benchmark.h>
#include <lapacke.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "computewin/numeric/least_squares.h"
#include "computewin/numeric/linear_solvers.h"

namespace {

// Times the project's linear and least-squares solvers and their LAPACK peers on shared,
// repeatable data. Square and Fit build each system once, row-major from index 0 with the
// constants as last column, and the benchmarks copy it into the layout their solver takes, from
// index 1 for the project's own. Each benchmark fetches its system before the timed loop, so
// generating it is not measured. main registers the cases, runs them through one recording
// reporter and hands pairs of names to PrintRatio.
constexpr int kOrders[] = {200, 500, 1000};
constexpr int kFitRows = 5000;
constexpr int kFitCols = 3;

// Row-major n x (n + 1): a diagonally dominant system with its constants.
const std::vector<double>& Square(int n) {
  // One system per order, kept for the whole run. References into a map stay valid when other
  // orders are added, so callers may hold on to the result.
  static std::map<int, std::vector<double>> systems;
  auto& s = systems[n];
  if (s.empty()) {
    std::mt19937_64 gen(20261217 + n);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    s.resize(static_cast<std::size_t>(n) * (n + 1));
    for (int i = 0; i < n; ++i) {
      double* row = s.data() + static_cast<std::size_t>(i) * (n + 1);
      double sum = 0;
      for (int j = 0; j <= n; ++j) row[j] = value(gen);
      for (int j = 0; j < n; ++j) sum += std::fabs(row[j]);
      // The sum takes in the old diagonal but not the constant, so the new diagonal exceeds the
      // other coefficients' total by at least 1 and the matrix cannot be singular. A row 0.5,
      // -0.25 with i = 0 gives sum 0.75 and diagonal 1.75 against 0.25.
      row[i] = sum + 1.0;
    }
  }
  return s;
}

// Row-major kFitRows x (kFitCols + 1): a noisy quadratic trend.
const std::vector<double>& Fit() {
  static const std::vector<double> s = [] {
    std::mt19937_64 gen(20261217);
    std::normal_distribution<double> noise(0.0, 0.1);
    std::vector<double> v(static_cast<std::size_t>(kFitRows) * (kFitCols + 1));
    for (int i = 0; i < kFitRows; ++i) {
      // t runs from 0 to 4.999. Row 2000 has t = 2, so it holds 1, 2, 4 and the constant 1.5 - 1.6
      // + 1.2 = 1.1 plus noise.
      const double t = i / 1000.0;
      double* row = v.data() + static_cast<std::size_t>(i) * (kFitCols + 1);
      row[0] = 1;
      row[1] = t;
      row[2] = t * t;
      row[3] = 1.5 - 0.8 * t + 0.3 * t * t + noise(gen);
    }
    return v;
  }();
  return s;
}

void BM_FullPivotGaussSolve(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>& s = Square(n);
  numora::arrays a(n + 1, n + 1);
  numora::arrayd b(n + 1);
  for (auto _ : state) {
    // Matrix and constants are refilled for every solve and the refill is timed, as it is for
    // dgesv, so the two times compare like with like. The + 1 moves the row to columns 1 to n.
    for (int i = 1; i <= n; ++i) {
      const double* row = s.data() + static_cast<std::size_t>(i - 1) * (n + 1);
      std::copy(row, row + n, a[i] + 1);
      b[i] = row[n];
    }
    if (numora::FullPivotGaussSolve(n, a, b) != 1) state.SkipWithError("singular");
    benchmark::DoNotOptimize(b.data());
  }
}

void BM_SolveAugmentedExtended(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>& s = Square(n);
  // Columns 1 to n + 1 are used, the last for the constants, hence n + 2. This matrix is filled
  // once, before the timing.
  numora::arrays a(n + 1, n + 2);
  for (int i = 1; i <= n; ++i) {
    const double* row = s.data() + static_cast<std::size_t>(i - 1) * (n + 1);
    std::copy(row, row + n + 1, a[i] + 1);
  }
  numora::arraysd x(n + 1);
  for (auto _ : state) {
    numora::SolveAugmentedExtended(n, a, x);  // copies a itself
    // Element 0 of x carries the status rather than an unknown: anything but 0 is taken as a
    // singular system.
    if (x[0] != 0) state.SkipWithError("singular");
    benchmark::DoNotOptimize(x.data());
  }
}

void BM_dgesv(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>& s = Square(n);
  std::vector<double> a(static_cast<std::size_t>(n) * n), b(n);
  std::vector<lapack_int> pivots(n);
  for (auto _ : state) {
    // dgesv leaves its LU factors in a and the solution in b, so both must be restored before the
    // next call.
    for (int i = 0; i < n; ++i) {
      const double* row = s.data() + static_cast<std::size_t>(i) * (n + 1);
      std::copy(row, row + n, a.data() + static_cast<std::size_t>(i) * n);
      b[i] = row[n];
    }
    // A positive return means an exactly zero pivot, a negative one a bad argument; either skips
    // the benchmark. With row-major storage the leading dimension of the single right-hand side is
    // 1.
    if (LAPACKE_dgesv(LAPACK_ROW_MAJOR, n, 1, a.data(), n, pivots.data(), b.data(), 1) != 0)
      state.SkipWithError("dgesv failed");
    benchmark::DoNotOptimize(b.data());
  }
}

void BM_LeastSquaresSolve(benchmark::State& state) {
  const std::vector<double>& s = Fit();
  const int m = kFitRows, n = kFitCols;
  // q starts empty and is handed to every call, so it is not constructed anew in each iteration.
  numora::arrayss a(m + 1, n + 1), q;
  numora::arraydd b(m + 1);
  for (auto _ : state) {
    for (int i = 1; i <= m; ++i) {
      const double* row = s.data() + static_cast<std::size_t>(i - 1) * (n + 1);
      std::copy(row, row + n, a[i] + 1);
      b[i] = row[n];
    }
    if (numora::LeastSquaresSolve(m, n, a, q, b) != 1) state.SkipWithError("no solution");
    benchmark::DoNotOptimize(b.data());
  }
}

void BM_dgels(benchmark::State& state) {
  const std::vector<double>& s = Fit();
  const int m = kFitRows, n = kFitCols;
  // b needs all m entries for the constants going in, though only the first n hold the solution
  // coming out.
  std::vector<double> a(static_cast<std::size_t>(m) * n), b(m);
  for (auto _ : state) {
    for (int i = 0; i < m; ++i) {
      const double* row = s.data() + static_cast<std::size_t>(i) * (n + 1);
      std::copy(row, row + n, a.data() + static_cast<std::size_t>(i) * n);
      b[i] = row[n];
    }
    if (LAPACKE_dgels(LAPACK_ROW_MAJOR, 'N', m, n, 1, a.data(), n, b.data(), 1) != 0)
      state.SkipWithError("dgels failed");
    benchmark::DoNotOptimize(b.data());
  }
}

void PrintRatio(const numora::bench::RecordingReporter& r, const std::string& ours, const std::string& peer,
                const char* goal) {
  // A filtered-out benchmark has no recorded time, so its line is left out instead of at()
  // throwing.
  if (!r.seconds.count(ours) || !r.seconds.count(peer)) return;
  const double a = r.seconds.at(ours), b = r.seconds.at(peer);
  // Times are kept in seconds and shown in milliseconds. A ratio above 1 means ours is slower:
  // 0.012 s against 0.004 s prints 12.000, 4.000 and 3.00.
  std::printf("  %-32s %10.3f ms   %-14s %9.3f ms   ratio %7.2f%s\n", ours.c_str(), a * 1e3, peer.c_str(),
              b * 1e3, a / b, goal);
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (int n : kOrders) {
    benchmark::RegisterBenchmark("BM_FullPivotGaussSolve", BM_FullPivotGaussSolve)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SolveAugmentedExtended", BM_SolveAugmentedExtended)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_dgesv", BM_dgesv)->Arg(n)->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_LeastSquaresSolve", BM_LeastSquaresSolve)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_dgels", BM_dgels)->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nAgainst LAPACK in the same run (ratio = ours / LAPACK):\n");
  for (int n : kOrders) {
    // The library appends the argument to the registered name, so order 200 is looked up as
    // BM_dgesv/200. Both solvers are set against the same dgesv time.
    std::string arg = "/";
    arg += std::to_string(n);
    PrintRatio(reporter, "BM_FullPivotGaussSolve" + arg, "BM_dgesv" + arg, "");
    PrintRatio(reporter, "BM_SolveAugmentedExtended" + arg, "BM_dgesv" + arg, "  (80-bit Gauss-Jordan)");
  }
  PrintRatio(reporter, "BM_LeastSquaresSolve", "BM_dgels", "");
  // The goal is an absolute time, so it is judged even when dgels was not run.
  if (reporter.seconds.count("BM_LeastSquaresSolve")) {
    const double ms = reporter.seconds.at("BM_LeastSquaresSolve") * 1e3;
    std::printf("  5,000 x 3 least squares: %.3f ms (goal < 50 ms: %s)\n", ms, ms < 50 ? "met" : "missed");
  }
  benchmark::Shutdown();
  return 0;
}
