// Matrix kernels and decompositions against LAPACK in the same run, on the
// same random well-conditioned matrices of order 100, 300 and 500:
// determinant (dgetrf), inverse (dgetrf + dgetri), product (dgemm), singular
// value decomposition (dgesvd with both factors) and the Moore-Penrose
// inverse (dgesvd, then V S^-1 U^T by dgemm). Ours run in 80-bit precision
// without blocking; the ratios are printed at the end.
//
// Two peers, each loaded from its own path whatever the system's
// libblas.so.3 and liblapack.so.3 point to: the reference BLAS and LAPACK
// (netlib), and Debian's OpenBLAS, which most users' numpy runs on
// (tools/bench_deps.sh installs it; skipped with a note when absent). Both
// run on one thread, on the processor the benchmark is pinned to.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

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

namespace {

constexpr int kOrders[] = {100, 300, 500};

// The Fortran entries the benchmarks call (column-major; hidden string
// lengths last).
using Dgemm = void (*)(const char*, const char*, const int*, const int*, const int*, const double*,
                       const double*, const int*, const double*, const int*, const double*, double*, const int*,
                       std::size_t, std::size_t);
using Dgetrf = void (*)(const int*, const int*, double*, const int*, int*, int*);
using Dgetri = void (*)(const int*, double*, const int*, const int*, double*, const int*, int*);
using Dgesvd = void (*)(const char*, const char*, const int*, const int*, double*, const int*, double*, double*,
                        const int*, double*, const int*, double*, const int*, int*, std::size_t, std::size_t);

// A BLAS and LAPACK loaded by path.
struct LapackPeer {
  const char* name;
  const char* blas_path;    // loaded first: the LAPACK library's libblas.so.3 is then this one
  const char* lapack_path;  // the same as blas_path for OpenBLAS, which holds both
  Dgemm gemm = nullptr;
  Dgetrf getrf = nullptr;
  Dgetri getri = nullptr;
  Dgesvd gesvd = nullptr;
  std::string note;  // why it is missing

  bool ok() const { return gemm && getrf && getri && gesvd; }

  void Load() {
    void* blas = dlopen(blas_path, RTLD_NOW | RTLD_LOCAL);
    void* lapack = blas ? dlopen(lapack_path, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!blas || !lapack) {
      const char* why = dlerror();
      note = why ? why : "cannot be loaded";
      return;
    }
    gemm = reinterpret_cast<Dgemm>(dlsym(blas, "dgemm_"));
    getrf = reinterpret_cast<Dgetrf>(dlsym(lapack, "dgetrf_"));
    getri = reinterpret_cast<Dgetri>(dlsym(lapack, "dgetri_"));
    gesvd = reinterpret_cast<Dgesvd>(dlsym(lapack, "dgesvd_"));
    if (!ok()) note = "an entry is missing";
  }
};

LapackPeer peers[] = {
    {"netlib", "/usr/lib/x86_64-linux-gnu/blas/libblas.so.3", "/usr/lib/x86_64-linux-gnu/lapack/liblapack.so.3",
     nullptr, nullptr, nullptr, nullptr, {}},
    {"OpenBLAS", "/usr/lib/x86_64-linux-gnu/openblas-pthread/libopenblas.so.0",
     "/usr/lib/x86_64-linux-gnu/openblas-pthread/libopenblas.so.0", nullptr, nullptr, nullptr, nullptr, {}},
};

const LapackPeer& PeerOf(benchmark::State& state) { return peers[state.range(1)]; }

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

void Gemm(const LapackPeer& peer, int n, const double* a, const double* b, double* c, char ta = 'N',
          char tb = 'N') {
  const double one = 1, zero = 0;
  peer.gemm(&ta, &tb, &n, &n, &n, &one, a, &n, b, &n, &zero, c, &n, 1, 1);
}

// The LU factors of the row-major matrix in `a`, taken as column-major: the
// transpose, whose determinant and inverse cost the same.
bool Getrf(const LapackPeer& peer, int n, std::vector<double>& a, std::vector<int>& piv) {
  int info = 0;
  peer.getrf(&n, &n, a.data(), &n, piv.data(), &info);
  return info == 0;
}

// dgesvd with both factors, its work space asked for first.
bool Gesvd(const LapackPeer& peer, int n, std::vector<double>& a, std::vector<double>& sv, std::vector<double>& u,
           std::vector<double>& vt, std::vector<double>& work) {
  const char all = 'A';
  int info = 0, lwork = -1;
  double size = 0;
  peer.gesvd(&all, &all, &n, &n, a.data(), &n, sv.data(), u.data(), &n, vt.data(), &n, &size, &lwork, &info, 1,
             1);
  lwork = static_cast<int>(size);
  if (work.size() < static_cast<std::size_t>(lwork)) work.resize(static_cast<std::size_t>(lwork));
  peer.gesvd(&all, &all, &n, &n, a.data(), &n, sv.data(), u.data(), &n, vt.data(), &n, work.data(), &lwork, &info,
             1, 1);
  return info == 0;
}

void BM_DeterminantExt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  numora::arrayss a(n + 1, n + 1);
  Load(a, n, Matrix(n));
  for (auto _ : state) benchmark::DoNotOptimize(numora::DeterminantExt(n, a));
}

void BM_dgetrf_det(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const LapackPeer& peer = PeerOf(state);
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size());
  std::vector<int> piv(n);
  for (auto _ : state) {
    a = s;
    if (!Getrf(peer, n, a, piv)) state.SkipWithError("dgetrf");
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
  const LapackPeer& peer = PeerOf(state);
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size()), work(static_cast<std::size_t>(n) * 64);
  std::vector<int> piv(n);
  const int lwork = static_cast<int>(work.size());
  for (auto _ : state) {
    a = s;
    int info = 0;
    if (Getrf(peer, n, a, piv)) peer.getri(&n, a.data(), &n, piv.data(), work.data(), &lwork, &info);
    if (info != 0) state.SkipWithError("dgetri");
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
  const LapackPeer& peer = PeerOf(state);
  const std::vector<double>&a = Matrix(n, 0), &b = Matrix(n, 1);
  std::vector<double> c(a.size());
  for (auto _ : state) {
    Gemm(peer, n, b.data(), a.data(), c.data());  // row-major a b as column-major b^T a^T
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
  const LapackPeer& peer = PeerOf(state);
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size()), sv(n), u(s.size()), vt(s.size()), work;
  for (auto _ : state) {
    a = s;
    if (!Gesvd(peer, n, a, sv, u, vt, work)) state.SkipWithError("dgesvd");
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
  const LapackPeer& peer = PeerOf(state);
  const std::vector<double>& s = Matrix(n);
  std::vector<double> a(s.size()), sv(n), u(s.size()), vt(s.size()), work, p(s.size());
  for (auto _ : state) {
    a = s;
    // Column-major, of the transpose T = A^T = U S V^T: T+ = V S^-1 U^T,
    // and (A+) = (T+)^T read row-major is T+ read column-major.
    if (!Gesvd(peer, n, a, sv, u, vt, work)) state.SkipWithError("dgesvd");
    // Scale row k of V^T by 1/s[k], then p = (V^T)^T U^T.
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) vt[static_cast<std::size_t>(j) * n + k] /= sv[k];
    Gemm(peer, n, vt.data(), u.data(), p.data(), 'T', 'T');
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
                const char* peer_name, double goal) {
  if (!r.seconds.count(ours) || !r.seconds.count(peer)) return;
  const double a = r.seconds.at(ours), b = r.seconds.at(peer);
  std::printf("  %-30s %10.3f ms   %-9s %-18s %9.3f ms   ratio %7.2f", ours.c_str(), a * 1e3, peer_name,
              peer.substr(0, peer.find('/')).c_str(), b * 1e3, a / b);
  if (goal > 0) std::printf("   (goal <= %.0f: %s)", goal, a / b <= goal ? "met" : "missed");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  // The peers run on one thread, as OpenBLAS would where its defaults are
  // not overridden (the machine's core-type and cache overrides are dropped).
  setenv("OPENBLAS_NUM_THREADS", "1", 1);
  setenv("OMP_NUM_THREADS", "1", 1);
  unsetenv("OPENBLAS_CORETYPE");
  unsetenv("OPENBLAS_L2_SIZE");
  for (LapackPeer& peer : peers) peer.Load();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  using Fn = void (*)(benchmark::State&);
  struct Pair {
    const char* ours;
    Fn ours_fn;
    const char* peer;
    Fn peer_fn;
    bool has_goal;  // determinant, inverse and product
  };
  const Pair pairs[] = {
      {"BM_DeterminantExt", BM_DeterminantExt, "BM_dgetrf_det", BM_dgetrf_det, true},
      {"BM_InvertMatrix", BM_InvertMatrix, "BM_dgetri", BM_dgetri, true},
      {"BM_MultiplyExt", BM_MultiplyExt, "BM_dgemm", BM_dgemm, true},
      {"BM_SingularValueDecompose", BM_SingularValueDecompose, "BM_dgesvd", BM_dgesvd, false},
      {"BM_PseudoInverseSvd", BM_PseudoInverseSvd, "BM_dgesvd_pinv", BM_dgesvd_pinv, false},
  };
  for (int n : kOrders)
    for (const Pair& p : pairs) {
      auto* ours = benchmark::RegisterBenchmark(p.ours, p.ours_fn)->Arg(n)->Unit(benchmark::kMillisecond);
      if (n >= 300) ours->MinTime(0.2)->Repetitions(3);
      for (std::size_t k = 0; k < std::size(peers); ++k) {
        if (!peers[k].ok()) continue;
        auto* b = benchmark::RegisterBenchmark((std::string(p.peer) + "/" + peers[k].name).c_str(), p.peer_fn)
                      ->Args({n, static_cast<int64_t>(k)})
                      ->Unit(benchmark::kMillisecond);
        if (n >= 300) b->MinTime(0.2)->Repetitions(3);
      }
    }
  // The lowest CPU time of each benchmark's repetitions: both sides run on
  // one thread, and it is the steadiest measure on a shared machine.
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionAndArguments,
                                            numora::bench::RecordingReporter::Clock::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nAgainst LAPACK in the same run (ratio of CPU times = ours / peer; ours in 80-bit precision):\n");
  for (const LapackPeer& peer : peers)
    std::printf("  %-9s %s%s%s%s%s\n", peer.name, peer.blas_path,
                std::string(peer.blas_path) == peer.lapack_path ? "" : " and ",
                std::string(peer.blas_path) == peer.lapack_path ? "" : peer.lapack_path,
                peer.ok() ? "" : ": skipped, ", peer.ok() ? "" : peer.note.c_str());
  for (int n : kOrders) {
    const double goal = n == 500 ? 10 : 0;
    for (const Pair& p : pairs)
      for (std::size_t k = 0; k < std::size(peers); ++k)
        PrintRatio(reporter, Name(p.ours, n),
                   std::string(p.peer) + "/" + peers[k].name + "/" + std::to_string(n) + "/" + std::to_string(k),
                   peers[k].name, p.has_goal && k == 0 ? goal : 0);
  }
  benchmark::Shutdown();
  return 0;
}
