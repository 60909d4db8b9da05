// The evaluation loop built with fma (see evaluation_loop.h).
#if defined(TAVRIX_BASELINE_FOR_FUSED)
// A build that leaves inline functions out of line: the baseline stands in.
#include "outside/engine/kernel/evaluation_loop.h"

namespace tavrix::fused {
double Run(ThreadStack& ts, Function* f, double* params, bool may_collect) noexcept {
  return baseline::Run(ts, f, params, may_collect);
}
}  // namespace tavrix::fused
#else
#define TAVRIX_FUSED_LOOP
#include "outside/engine/kernel/evaluation_loop.cpp"
#endif
