// The math library's operators through the engine: element-wise + and * on
// arrays of 10^6 elements and the matrix product of two 500 x 500 matrices,
// each as a script function `A op B` evaluated with RealCal, against numpy on
// the same data in the same run (python3 with numpy as a subprocess; skipped
// with a note when absent). Goal: element-wise within 2x of numpy.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "outside/engine/abi.h"

namespace {

constexpr int64_t kElements = 1000000;
constexpr int64_t kOrder = 500;

std::vector<double> RandomValues(int64_t n, uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = value(gen);
  return v;
}

const std::vector<double>& Data(int which) {
  static const std::vector<double> sets[4] = {RandomValues(kElements, 11), RandomValues(kElements, 12),
                                              RandomValues(kOrder * kOrder, 13),
                                              RandomValues(kOrder * kOrder, 14)};
  return sets[which];
}

// The engine with the data extension and the math library, loaded by
// absolute path as the host loads them.
class Engine {
 public:
  Engine() {
    kernel_ = dlopen(NUMORA_BIN_DIR "/tavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
    module_ = dlopen(NUMORA_BIN_DIR "/MTavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
    data_ = dlopen(NUMORA_DLL_DIR "/QnData32W.dll", RTLD_NOW | RTLD_LOCAL);
    math_ = dlopen(NUMORA_DLL_DIR "/QnMath32W.dll", RTLD_NOW | RTLD_LOCAL);
    if (!kernel_ || !module_ || !data_ || !math_) return;
    Fn<uint8_t (*)()>("InitTavrix")();
    for (void* lib : {module_, data_, math_})
      if (!Entry(lib)(kernel_, 1, nullptr)) return;
    auto search = Fn<void* (*)(const char*, int32_t, int32_t)>("SearchKey");
    auto com = reinterpret_cast<TvxComModule>(search("ComModule", 9, TVX_KEY_ENTRY));
    new_ = reinterpret_cast<TvxNewQnData>(search("NewQnData", 9, TVX_KEY_ENTRY));
    del_ = reinterpret_cast<TvxDelQnData>(search("DelQnData", 9, TVX_KEY_ENTRY));
    record_ = reinterpret_cast<TvxQnDataRecord>(search("QnDataRecord", 12, TVX_KEY_ENTRY));
    real_cal_ = Fn<long double (*)(void*, double*)>("RealCal");
    int32_t number = 0, begin = -1, end = -1;
    void* module = nullptr;
    const char16_t* source =
        u"add(a, b) = a + b; mul(a, b) = a * b; arraytype() = math::array; matrixtype() = math::matrix;";
    if (!com || com(source, &number, &module, &begin, &end) != 0) return;
    ok_ = new_ && del_ && record_;
  }
  ~Engine() {
    for (void* lib : {math_, data_, module_})
      if (lib && kernel_) Entry(lib)(kernel_, 0, nullptr);
    if (kernel_) Fn<void (*)()>("FreeTavrix")();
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
    auto get_for =
        Fn<uint8_t (*)(const char16_t*, int32_t, uint32_t, void*, void**, double**, int32_t*)>("GetFor");
    get_for(name, TVX_KIND_REAL, 0, nullptr, &f.compiled, &f.params, &code);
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
  template <typename F>
  F Fn(const char* name) {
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
};

Engine& TheEngine() {
  static Engine engine;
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
)";

bool WriteDoubles(const char* path, const std::vector<double>& first, const std::vector<double>& second) {
  std::ofstream out(path, std::ios::binary);
  for (const auto* v : {&first, &second})
    out.write(reinterpret_cast<const char*>(v->data()),
              static_cast<std::streamsize>(v->size() * sizeof(double)));
  return static_cast<bool>(out);
}

std::optional<std::map<std::string, double>> RunPeer(std::string& note) {
  char arrays_path[] = "/tmp/numora_math_bench_XXXXXX";
  char matrices_path[] = "/tmp/numora_math_bench_m_XXXXXX";
  const int fd1 = mkstemp(arrays_path), fd2 = mkstemp(matrices_path);
  if (fd1 < 0 || fd2 < 0) {
    note = "cannot write the data files";
    return std::nullopt;
  }
  close(fd1);
  close(fd2);
  const std::string script_path = std::string(arrays_path) + ".py";
  WriteDoubles(arrays_path, Data(0), Data(1));
  WriteDoubles(matrices_path, Data(2), Data(3));
  std::ofstream(script_path) << kPeerScript;
  std::optional<std::map<std::string, double>> result;
  // Debian's interpreter first: that is where python3-numpy lives; the
  // machine's OpenBLAS overrides are dropped for the peer alone.
  for (const char* python : numora::bench::kPythonInterpreters) {
    const std::string command = std::string("env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE ") + python + " " +
                                script_path + " " + arrays_path + " " + matrices_path + " " +
                                std::to_string(kElements) + " " + std::to_string(kOrder) + " 2>/dev/null";
    const std::optional<std::string> run = numora::bench::CommandOutput(command);
    if (!run) continue;
    const std::string& output = *run;
    std::map<std::string, double> seconds;
    std::istringstream lines(output);
    std::string key;
    double value;
    while (lines >> key >> value) seconds[key] = value;
    if (seconds.size() == 3) {
      result = seconds;
      break;
    }
  }
  std::remove(arrays_path);
  std::remove(matrices_path);
  std::remove(script_path.c_str());
  if (!result) note = "python3 with numpy not found (python3-numpy): peer skipped";
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("BM_ElementwiseAdd", BM_ElementwiseAdd)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ElementwiseMultiply", BM_ElementwiseMultiply)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MatrixProduct", BM_MatrixProduct)->Unit(benchmark::kMillisecond);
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
    const char* goal;
  } pairs[] = {{"BM_ElementwiseAdd", "add", "goal <= 2"},
               {"BM_ElementwiseMultiply", "mul", "goal <= 2"},
               {"BM_MatrixProduct", "matmul", "80-bit sums against BLAS: no goal"}};
  for (const auto& p : pairs) {
    if (!reporter.seconds.count(p.mine)) continue;
    const double a = reporter.seconds.at(p.mine), b = peer->at(p.theirs);
    std::printf("  %-24s %9.3f ms   numpy %-7s %9.3f ms   ratio %.2f (%s)\n", p.mine, a * 1e3, p.theirs,
                b * 1e3, a / b, p.goal);
  }
  benchmark::Shutdown();
  return 0;
}
