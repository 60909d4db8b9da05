// RealCal of a two-parameter function and a long while loop, each against
// Lua 5.4 doing the same through its C API; prints the time ratios.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "bench/support/bench_support.h"
#include "outside/engine/abi.h"
#include "tests/support/engine_session.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

// Counts heap allocations so the benchmark can show none happen per call.
static std::atomic<uint64_t> g_allocations{0};
// Not inlined, so the compiler never pairs malloc and free with the library operators.
__attribute__((noinline)) void* operator new(size_t n) {
  ++g_allocations;
  // malloc(0) may return null, which would look like a failure here, so a request for 0 bytes asks
  // for 1.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single form, so an array allocation is counted once.
__attribute__((noinline)) void* operator new[](size_t n) { return operator new(n); }
// Memory from the operators above comes from malloc, so each form of delete must hand it to free,
// which ignores null. The sized forms don't need the size.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

// Must stay equivalent to kLuaSource, loop bound included, or the ratios compare different work.
// For x = 0.5 and y = 0.25 both compute 0.25 + 5.0625 + 100*sin(0.125), about 17.78.
const char16_t* const kSource =
    u"f(x, y) = (x-1)^2 + (y+2)^2 + 100*sin(x*y);"
    u"loop(: i) = while(i < 10000000, i++), i;";
const char* const kLuaSource =
    "function f(x, y) return (x-1)^2 + (y+2)^2 + 100*math.sin(x*y) end\n"
    "function loop() local i = 0 while i < 10000000 do i = i + 1 end return i end\n";

// The engine session with both functions already looked up, so the benchmarks make only the calls
// they measure. Each function has a handle and a parameter array, which RealCal takes together.
struct Tavrix {
  // Declared first, so it is constructed before the constructor body uses it.
  numora::EngineSession session{Setup()};
  TvxRealCal real_cal = nullptr;
  void* f = nullptr;
  double* f_params = nullptr;
  void* loop = nullptr;
  double* loop_params = nullptr;

  // Static because it runs while the first member is being initialised, before the rest of the
  // object exists.
  static numora::EngineSetup Setup() {
    numora::EngineSetup setup;
    setup.data_extension = false;
    return setup;
  }

  // Compiles the source first, since the lookups by name need the functions defined. A failure
  // ends the process: status 1 when the engine does not load, 2 when the source does not compile.
  Tavrix() {
    if (!session.Ready()) {
      std::fprintf(stderr, "cannot load the engine: %s\n", session.Failure().c_str());
      std::exit(1);
    }
    int32_t number = 0, b = 0, e = 0;
    void* handle = nullptr;
    if (session.com(kSource, &number, &handle, &b, &e) != 0) std::exit(2);
    auto get_for = session.Export<TvxGetFor>("GetFor");
    real_cal = session.Export<TvxRealCal>("RealCal");
    get_for(u"f", 2, 0, nullptr, &f, &f_params, nullptr);
    get_for(u"loop", 2, 0, nullptr, &loop, &loop_params, nullptr);
  }
};

// Built on the first call and then shared; the benchmarks call this before their loops, so loading
// and compiling are not timed.
Tavrix& Engine() {
  static Tavrix t;
  return t;
}

// One state shared by both Lua benchmarks. The libraries are opened before the source runs because
// f uses math.sin; running the source defines the globals f and loop. A failure there exits with
// status 3.
lua_State* Lua() {
  static lua_State* L = [] {
    lua_State* s = luaL_newstate();
    luaL_openlibs(s);
    if (luaL_dostring(s, kLuaSource) != LUA_OK) std::exit(3);
    return s;
  }();
  return L;
}

void BM_TavrixRealCal(benchmark::State& state) {
  Tavrix& t = Engine();
  double x = 0.5, sum = 0;
  t.f_params[0] = x;
  t.f_params[1] = 0.25;
  benchmark::DoNotOptimize(t.real_cal(t.f, t.f_params));  // warm the thread's stack
  // Read after the warming call, so allocations made by that first call are not counted.
  uint64_t before = g_allocations.load();
  for (auto _ : state) {
    // Both parameters are written for each call, matching the two pushes on the Lua side. x grows
    // by 1e-6, from 0.5 to about 1.5 over a million calls, so the calls don't all repeat one
    // argument.
    t.f_params[0] = x;
    t.f_params[1] = 0.25;
    sum += static_cast<double>(t.real_cal(t.f, t.f_params));
    x += 1e-6;
  }
  benchmark::DoNotOptimize(sum);
  // An average: 0 means no counted allocation in the loop, and a single one in 1,000,000 calls
  // shows as 0.000001.
  state.counters["allocs_per_call"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_LuaCall(benchmark::State& state) {
  lua_State* L = Lua();
  lua_getglobal(L, "f");
  // luaL_ref pops the function and keeps it in the registry under an integer, so the loop avoids
  // looking up a global by name, just as the engine side uses a ready handle.
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  double x = 0.5, sum = 0;
  for (auto _ : state) {
    // The function goes below its arguments. lua_call replaces all three with one result, and the
    // pop restores the stack, which would otherwise grow with every iteration.
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnumber(L, x);
    lua_pushnumber(L, 0.25);
    lua_call(L, 2, 1);
    sum += lua_tonumber(L, -1);
    lua_pop(L, 1);
    x += 1e-6;
  }
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
  benchmark::DoNotOptimize(sum);
}

// One benchmark iteration is the whole loop of 10^7 steps, so the single call around it hardly
// counts.
void BM_TavrixWhile(benchmark::State& state) {
  Tavrix& t = Engine();
  for (auto _ : state) benchmark::DoNotOptimize(t.real_cal(t.loop, t.loop_params));
}

void BM_LuaWhile(benchmark::State& state) {
  lua_State* L = Lua();
  for (auto _ : state) {
    // Looked up by name each time, which is negligible beside 10^7 steps.
    lua_getglobal(L, "loop");
    lua_call(L, 0, 1);
    benchmark::DoNotOptimize(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
}

// 10^6 calls per measurement; each loop run is 10^7 iterations.
BENCHMARK(BM_TavrixRealCal)->Iterations(1000000);
// The same fixed count as the engine's side, so x covers the same range in both.
BENCHMARK(BM_LuaCall)->Iterations(1000000);
BENCHMARK(BM_TavrixWhile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LuaWhile)->Unit(benchmark::kMillisecond)->Iterations(5);

using numora::bench::RecordingReporter;

// Tavrix's time over Lua's: the medians of each side's CPU time per
// iteration (steadier than wall time on a busy machine; both sides run on one
// thread).
void PrintRatio(const RecordingReporter& r, const char* what, const std::string& ours,
                const std::string& peer) {
  // Prints nothing when either side is absent, as when a filter excludes it.
  if (!r.seconds.count(ours) || !r.seconds.count(peer)) return;
  const double a = r.Median(ours, RecordingReporter::Clock::kCpu),
               b = r.Median(peer, RecordingReporter::Clock::kCpu);
  // Below 1 means Tavrix is faster. For the while loops the nanoseconds are for a whole run: 0.1 s
  // prints as 100000000.0 ns.
  std::printf("%s: Tavrix %.1f ns, Lua %.1f ns, Tavrix/Lua time ratio %.2f\n", what, a * 1e9, b * 1e9, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  // Keyed by function name because a fixed iteration count adds a suffix to the benchmark's full
  // name; the names given to PrintRatio must match the functions exactly.
  RecordingReporter reporter(RecordingReporter::Key::kFunctionName);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "RealCal per call", "BM_TavrixRealCal", "BM_LuaCall");
  PrintRatio(reporter, "while loop of 10^7 iterations", "BM_TavrixWhile", "BM_LuaWhile");
  benchmark::Shutdown();
  return 0;
}
