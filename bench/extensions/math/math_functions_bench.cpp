// The math library's functions through the engine: mmul of two 500 x 500
// matrices, Sum of 10^6 elements and Sin of 10^6 elements, each a script
// function evaluated with RealCal, against numpy (x @ y, a.sum(), np.sin(a))
// on the same data in the same run (python3 with numpy as a subprocess;
// skipped with a note when absent). The ratios are printed at the end.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "outside/engine/abi.h"

namespace {

constexpr int64_t kElements = 1000000;
constexpr int64_t kOrder = 500;

std::vector<double> RandomValues(int64_t n, uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> value(-3.0, 3.0);
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = value(gen);
  return v;
}

const std::vector<double>& Data(int which) {
  static const std::vector<double> sets[3] = {RandomValues(kElements, 21), RandomValues(kOrder * kOrder, 22),
                                              RandomValues(kOrder * kOrder, 23)};
  return sets[which];
}

// The engine with the data extension and the math library, loaded by
// absolute path as the host loads them, and a module of three functions.
class Engine {
 public:
  Engine() {
    kernel_ = dlopen(NUMORA_BIN_DIR "/tavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
    module_ = dlopen(NUMORA_BIN_DIR "/MTavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
    data_ = dlopen(NUMORA_DLL_DIR "/QnData32W.dll", RTLD_NOW | RTLD_LOCAL);
    math_ = dlopen(NUMORA_DLL_DIR "/QnMath32W.dll", RTLD_NOW | RTLD_LOCAL);
    if (!kernel_ || !module_ || !data_ || !math_) return;
    Kernel<uint8_t (*)()>("InitTavrix")();
    for (void* lib : {module_, data_, math_})
      if (!Entry(lib)(kernel_, 1, nullptr)) return;
    auto search = Kernel<void* (*)(const char*, int32_t, int32_t)>("SearchKey");
    auto compile = reinterpret_cast<TvxComModule>(search("ComModule", 9, TVX_KEY_ENTRY));
    new_ = reinterpret_cast<TvxNewQnData>(search("NewQnData", 9, TVX_KEY_ENTRY));
    del_ = reinterpret_cast<TvxDelQnData>(search("DelQnData", 9, TVX_KEY_ENTRY));
    record_ = reinterpret_cast<TvxQnDataRecord>(search("QnDataRecord", 12, TVX_KEY_ENTRY));
    real_cal_ = Kernel<long double (*)(void*, double*)>("RealCal");
    get_for_ = Kernel<GetForFn>("GetFor");
    int32_t number = 0, begin = -1, end = -1;
    void* module = nullptr;
    const char16_t* source =
        u"product(a, b) = math::mmul(a, b); total(a) = math::Sum(a); sines(a) = math::Sin(a);"
        u"arraytype() = math::array; matrixtype() = math::matrix;";
    if (!compile || compile(source, &number, &module, &begin, &end) != 0) return;
    ok_ = new_ && del_ && record_ && real_cal_ && get_for_;
  }
  ~Engine() {
    for (void* lib : {math_, data_, module_})
      if (lib && kernel_) Entry(lib)(kernel_, 0, nullptr);
    if (kernel_) Kernel<void (*)()>("FreeTavrix")();
    for (void* lib : {math_, data_, module_, kernel_})
      if (lib) dlclose(lib);
  }
  bool ok() const { return ok_; }

  struct Function {
    void* compiled = nullptr;
    double* params = nullptr;
  };
  Function Get(const char16_t* name) {
    Function f;
    int32_t code = 0;
    get_for_(name, TVX_KIND_REAL, 0, nullptr, &f.compiled, &f.params, &code);
    return f;
  }
  double Call(const Function& f) { return static_cast<double>(real_cal_(f.compiled, f.params)); }

  // A new object of the type with the sizes, holding the values.
  double Make(double type, std::vector<int64_t> sizes, const std::vector<double>& values) {
    sizes.insert(sizes.begin(), static_cast<int64_t>(type));
    const double h =
        std::bit_cast<double>(new_(static_cast<int32_t>(sizes.size() - 1), sizes.data(), nullptr));
    std::copy(values.begin(), values.end(), Record(h)->data);
    return h;
  }
  TvxArrayRecord* Record(double h) {
    const uint64_t b = std::bit_cast<uint64_t>(h);
    return static_cast<TvxArrayRecord*>(record_(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)));
  }
  void Free(double h) {
    const uint64_t b = std::bit_cast<uint64_t>(h);
    del_(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32));
  }

 private:
  typedef uint8_t (*GetForFn)(const char16_t*, int32_t, uint32_t, void*, void**, double**, int32_t*);
  template <typename F>
  F Kernel(const char* name) {
    return reinterpret_cast<F>(dlsym(kernel_, name));
  }
  static TvxLibraryEntry Entry(void* lib) {
    return reinterpret_cast<TvxLibraryEntry>(dlsym(lib, "QnDll32W"));
  }

  void* kernel_ = nullptr;
  void* module_ = nullptr;
  void* data_ = nullptr;
  void* math_ = nullptr;
  bool ok_ = false;
  TvxNewQnData new_ = nullptr;
  TvxDelQnData del_ = nullptr;
  TvxQnDataRecord record_ = nullptr;
  long double (*real_cal_)(void*, double*) = nullptr;
  GetForFn get_for_ = nullptr;
};

Engine& TheEngine() {
  static Engine engine;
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
  char data_path[] = "/tmp/numora_math_functions_bench_XXXXXX";
  const int fd = mkstemp(data_path);
  if (fd < 0) {
    note = "cannot write the data file";
    return std::nullopt;
  }
  close(fd);
  const std::string script_path = std::string(data_path) + ".py";
  {
    std::ofstream out(data_path, std::ios::binary);
    for (int i = 0; i < 3; ++i)
      out.write(reinterpret_cast<const char*>(Data(i).data()),
                static_cast<std::streamsize>(Data(i).size() * sizeof(double)));
    std::ofstream(script_path) << kPeerScript;
  }
  std::optional<numora::bench::PeerOutput> result;
  for (const char* python : numora::bench::kPythonInterpreters) {
    // The machine's OpenBLAS overrides are dropped for the peer alone.
    const std::string command = std::string("env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ") + python + " " +
                                script_path + " " + data_path + " " + std::to_string(kElements) + " " +
                                std::to_string(kOrder) + " 2>/dev/null";
    const auto output = numora::bench::CommandOutput(command);
    if (!output) continue;
    numora::bench::PeerOutput peer = numora::bench::ParsePeerOutput(*output, 3);
    if (peer.seconds.size() == 3 && peer.check.size() == 3) {
      result = peer;
      break;
    }
  }
  std::remove(data_path);
  std::remove(script_path.c_str());
  if (!result) note = "python3 with numpy not found (python3-numpy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("BM_MatrixProduct", BM_MatrixProduct)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Sum", BM_Sum)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Sin", BM_Sin)->Unit(benchmark::kMillisecond);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::string note;
  const auto peer = RunPeer(note);
  if (!peer) {
    std::cout << "\nnumpy: " << note << "\n";
    benchmark::Shutdown();
    return 0;
  }
  std::printf("\nSame data, numpy (best of several runs):\n");
  const struct {
    const char* mine;
    const char* theirs;
    double seen;
    double check;
  } pairs[] = {{"BM_MatrixProduct", "matmul", Seen().product00, peer->check[0]},
               {"BM_Sum", "sum", Seen().total, peer->check[1]},
               {"BM_Sin", "sin", Seen().sine_last, peer->check[2]}};
  for (const auto& p : pairs) {
    if (!reporter.seconds.count(p.mine)) continue;
    const double a = reporter.seconds.at(p.mine), b = peer->seconds.at(p.theirs);
    std::printf("  %-18s %9.3f ms   numpy %-7s %9.3f ms   ratio %.2f   values %.17g / %.17g\n", p.mine,
                a * 1e3, p.theirs, b * 1e3, a / b, p.seen, p.check);
  }
  std::printf(
      "  (the product and the sum are summed in extended precision, numpy's in double with BLAS\n"
      "   and pairwise summation)\n");
  benchmark::Shutdown();
  return 0;
}
