// RealCal evaluates without touching the heap once the thread's stack exists.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/outside/engine/engine_harness.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Not inlined, so the compiler never pairs malloc and free with the library operators.
__attribute__((noinline)) void* operator new(size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](size_t n) { return operator new(n); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace enginetest {
namespace {

TEST(Allocation, RealCalDoesNotAllocate) {
  Engine engine;
  long at_start = g_allocations.load();
  ASSERT_EQ(engine
                .Compile(u"sq(x) = x*x; f(x, y : i, s) = while(i < 10, s = s + sq(x*i) + sin(y), i++),"
                         u" which(s > 1, s, -s) + test::sum(x, y)")
                .compile_code,
            0);
  ASSERT_GT(g_allocations.load(), at_start);  // the counter sees the engine's allocations
  void* fn = nullptr;
  double* params = nullptr;
  ASSERT_EQ(engine.get_for(u"f", 2, 0, nullptr, &fn, &params, nullptr), 1);
  params[0] = 0.5;
  params[1] = 1.5;
  long double first = engine.real_cal(fn, params);
  long before = g_allocations.load();
  long double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    params[0] = 0.5;
    params[1] = 1.5;
    sum += engine.real_cal(fn, params);
  }
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(sum, 1000 * first);
}

}  // namespace
}  // namespace enginetest
