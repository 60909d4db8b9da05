// Matrix kernels and decompositions against LAPACK in the same run, on the
// same random well-conditioned matrices of order 100, 300 and 500:
// determinant (dgetrf), inverse (dgetrf + dgetri), product (dgemm), singular
// value decomposition (dgesvd with both factors) and the Moore-Penrose
// inverse (dgesvd, then V S^-1 U^T by dgemm). Ours run in 80-bit precision
// without blocking; the ratios are printed at the end.

#include <benchmark/benchmark.h>
#include <lapacke.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"
#include "bench/support/bench_support.h"

extern "C" void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
                       const double* alpha, const double* a, const int* lda, const double* b, const int* ldb,
                       const double* beta, double* c, const int* ldc, std::size_t transa_len,
                       std::size_t transb_len);

namespace {

constexpr int kOrders[] = {100, 300, 500};

// Row-major n x n values in [-1, 1] with a strengthened diagonal; `which`
// picks one of several independent matrices of the same order.
const std::vector<double>& Matrix(int n, int which = 0) {
  static std::map<std::pair<int, int>, std::vector<double>> cache;
  auto& v = cache[{n, which}];
  if (v.empty()) {
    std::mt19937_64 gen(20261217 + 7 * n + which);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    v.resize(static_cast<std::size_t>(n) * n);
    for (double& x : v) x = value(gen);
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i) * n + i] += 0.5 * n;
  }
  return v;
}

template <class M>
void Load(M& a, int n, const std::vector<double>& v) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = v[static_cast<std::size_t>(i - 1) * n + (j - 1)];
}

void Gemm(int n, const double* a, const double* b, double* c, char ta = 'N', char tb = 'N') {
  const double one = 1, zero = 0;
  dgemm_(&ta, &tb, &n, &n, &n, &one, a, &n, b, &n, &zero, c, &n, 1, 1);
}

void BM_DeterminantExt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::arrayss a(n + 1, n + 1);
  Load(a, n, Matrix(n));
  for (auto _ : state) benchmark::DoNotOptimize(numora::DeterminantExt(n, a));
}

void BM_dgetrf_det(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size());
  std::vector<lapack_int> piv(n);
  for (auto _ : state) {
    a = s;
    if (LAPACKE_dgetrf(LAPACK_ROW_MAJOR, n, n, a.data(), n, piv.data()) != 0) state.SkipWithError("dgetrf");
    double det = 1;
    for (int i = 0; i < n; ++i)
      det *=
          piv[i] == i + 1 ? a[static_cast<std::size_t>(i) * n + i] : -a[static_cast<std::size_t>(i) * n + i];
    benchmark::DoNotOptimize(det);
  }
}

void BM_InvertMatrix(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::arrays a(n + 1, n + 1);
  int flag = 0;
  for (auto _ : state) {
    Load(a, n, Matrix(n));
    numora::InvertMatrix(n, a, flag);
    if (flag != 0) state.SkipWithError("singular");
    benchmark::DoNotOptimize(a.data());
  }
}

void BM_dgetri(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size());
  std::vector<lapack_int> piv(n);
  for (auto _ : state) {
    a = s;
    if (LAPACKE_dgetrf(LAPACK_ROW_MAJOR, n, n, a.data(), n, piv.data()) != 0 ||
        LAPACKE_dgetri(LAPACK_ROW_MAJOR, n, a.data(), n, piv.data()) != 0)
      state.SkipWithError("dgetri");
    benchmark::DoNotOptimize(a.data());
  }
}

void BM_MultiplyExt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::arrayss a(n + 1, n + 1), b(n + 1, n + 1), c(n + 1, n + 1);
  Load(a, n, Matrix(n, 0));
  Load(b, n, Matrix(n, 1));
  for (auto _ : state) {
    numora::MultiplyExt(n, n, n, a, b, c);
    benchmark::DoNotOptimize(c.data());
  }
}

void BM_dgemm(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>&a = Matrix(n, 0), &b = Matrix(n, 1);
  std::vector<double> c(a.size());
  for (auto _ : state) {
    Gemm(n, b.data(), a.data(), c.data());  // row-major a b as column-major b^T a^T
    benchmark::DoNotOptimize(c.data());
  }
}

void BM_SingularValueDecompose(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::arrayss a(n + 3, n + 3), u(n + 3, n + 3), v(n + 3, n + 3);
  for (auto _ : state) {
    Load(a, n, Matrix(n));
    if (numora::SingularValueDecompose(n, n, a, u, v, 1e-18L) != 1) state.SkipWithError("no convergence");
    benchmark::DoNotOptimize(a.data());
  }
}

void BM_dgesvd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size()), sv(n), u(s.size()), vt(s.size()), superb(n);
  for (auto _ : state) {
    a = s;
    if (LAPACKE_dgesvd(LAPACK_ROW_MAJOR, 'A', 'A', n, n, a.data(), n, sv.data(), u.data(), n, vt.data(), n,
                       superb.data()) != 0)
      state.SkipWithError("dgesvd");
    benchmark::DoNotOptimize(u.data());
  }
}

void BM_PseudoInverseSvd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::arrayss a(n + 3, n + 3), ap(n + 3, n + 3), u(n + 3, n + 3), v(n + 3, n + 3);
  for (auto _ : state) {
    Load(a, n, Matrix(n));
    if (numora::PseudoInverseSvd(n, n, a, ap, u, v, 1e-18L) != 1) state.SkipWithError("no convergence");
    benchmark::DoNotOptimize(ap.data());
  }
}

void BM_dgesvd_pinv(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size()), sv(n), u(s.size()), vt(s.size()), superb(n), p(s.size());
  for (auto _ : state) {
    a = s;
    if (LAPACKE_dgesvd(LAPACK_ROW_MAJOR, 'A', 'A', n, n, a.data(), n, sv.data(), u.data(), n, vt.data(), n,
                       superb.data()) != 0)
      state.SkipWithError("dgesvd");
    // Row-major: scale row k of vt by 1/s[k], then p = vt^T u^T.
    for (int k = 0; k < n; ++k)
      for (int j = 0; j < n; ++j) vt[static_cast<std::size_t>(k) * n + j] /= sv[k];
    Gemm(n, u.data(), vt.data(), p.data(), 'T', 'T');
    benchmark::DoNotOptimize(p.data());
  }
}

std::string Name(const char* base, int n) {
  std::string s(base);
  s.push_back('/');
  s.append(std::to_string(n));
  return s;
}

void PrintRatio(const numora::bench::RecordingReporter& r, const std::string& ours, const std::string& peer,
                double goal) {
  if (!r.seconds.count(ours) || !r.seconds.count(peer)) return;
  const double a = r.seconds.at(ours), b = r.seconds.at(peer);
  std::printf("  %-30s %10.3f ms   %-18s %9.3f ms   ratio %7.2f", ours.c_str(), a * 1e3, peer.c_str(),
              b * 1e3, a / b);
  if (goal > 0) std::printf("   (goal <= %.0f: %s)", goal, a / b <= goal ? "met" : "missed");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // The LAPACK peer runs on one thread whichever BLAS provides it.
  setenv("OPENBLAS_NUM_THREADS", "1", 1);
  setenv("OMP_NUM_THREADS", "1", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const std::pair<const char*, void (*)(benchmark::State&)> pairs[] = {
      {"BM_DeterminantExt", BM_DeterminantExt},
      {"BM_dgetrf_det", BM_dgetrf_det},
      {"BM_InvertMatrix", BM_InvertMatrix},
      {"BM_dgetri", BM_dgetri},
      {"BM_MultiplyExt", BM_MultiplyExt},
      {"BM_dgemm", BM_dgemm},
      {"BM_SingularValueDecompose", BM_SingularValueDecompose},
      {"BM_dgesvd", BM_dgesvd},
      {"BM_PseudoInverseSvd", BM_PseudoInverseSvd},
      {"BM_dgesvd_pinv", BM_dgesvd_pinv},
  };
  for (int n : kOrders)
    for (const auto& [name, fn] : pairs) {
      auto* b = benchmark::RegisterBenchmark(name, fn)->Arg(n)->Unit(benchmark::kMillisecond);
      if (n >= 300) b->MinTime(0.2)->Repetitions(3);
    }
  // The lowest CPU time of each benchmark's repetitions: both sides run on
  // one thread, and it is the steadiest measure on a shared machine.
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionAndArguments,
                                            numora::bench::RecordingReporter::Clock::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf(
      "\nAgainst LAPACK in the same run (ratio of CPU times = ours / LAPACK; ours in 80-bit precision):\n");
  for (int n : kOrders) {
    const double goal = n == 500 ? 10 : 0;
    for (std::size_t i = 0; i + 1 < std::size(pairs); i += 2) {
      const bool has_goal = i < 6;  // determinant, inverse and product
      PrintRatio(reporter, Name(pairs[i].first, n), Name(pairs[i + 1].first, n), has_goal ? goal : 0);
    }
  }
  benchmark::Shutdown();
  return 0;
}
