// The evaluation loop and what it shares with the rest of the evaluator
// (vm.cpp). The loop is built twice, from evaluation_loop.cpp: for the
// baseline instruction set, and with fused multiply-add so that the quick
// integer powers run inline in the loop instead of through a call each;
// vm.cpp takes the second where the processor has fma. Both give the same
// values to the bit (no contraction of a*b + c into fma in either: the quick
// powers' answers are std::pow's by construction).
//
// The fused build must not share an out-of-line copy of any inline function
// or template with the rest of the program (the linker keeps one copy of
// each, and it might keep the fused one for code meant for any processor):
// the loop calls the helpers below, defined in vm.cpp, for everything beyond
// plain arithmetic and a few trivial accessors, and the build checks that the
// fused object defines no such shared symbol. Builds that do not optimise
// (and so leave even those out of line) run the baseline in its place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "outside/engine/kernel/program.h"

namespace tavrix {

inline constexpr size_t kMaxFrames = 100000;     // script call depth
// Creations before a back-edge collects. The store weighs each creation by
// its size too, so that allocating about as many bytes as are live counts
// this many.
inline constexpr uint64_t kCollectAfter = 4096;

struct Frame {
  const Ins* return_pc;
  Function* fn;
  double* params;
  double* locals;
  double* result;
};

struct FreeMemory {
  void operator()(double* p) const;
};

struct ThreadStack {
  std::unique_ptr<double[], FreeMemory> memory;
  double* top = nullptr;  // first free value: a nested evaluation starts here
  double* end = nullptr;
  std::vector<Frame> frames;
  int reentry = 0;  // extension calls and type callbacks in progress
  int active = 0;   // evaluations in progress

  // Allocates the stack on first use; false when there is no memory for it.
  bool Ready();
};

// A positive subnormal: the only bit patterns an object handle can have.
[[gnu::always_inline]] inline bool MaybeHandle(double x) {
  uint64_t b = std::bit_cast<uint64_t>(x);
  return b - 1 < (uint64_t{1} << 52) - 1;
}

// The evaluator's helpers the loop calls (vm.cpp).
bool IsObject(double x);
// Calls the type callback of the object xx[object_index] with `code`; the
// caller has moved the thread's stack top above xx. Returns false (with a
// run error) when that type has no callback.
bool CallTypeCallback(int32_t object_index, int32_t m, double* xx, int32_t code, double& result,
                      Module* module);
// xx[0] op xx[1] when either is an object: the result goes to xx[0].
// False when neither is an object (plain arithmetic applies).
bool ObjectOperator(double* xx, int32_t code, Module* module, ThreadStack& ts);
// Numbers print as the result pane shows them (15 significant digits).
void PrintNumber(double x);
// Writes the module's string that starts at `offset` of its string table.
void PrintString(const Module* module, int32_t offset);
// Pushes a frame; frames above `depth` are dropped.
void PushFrame(ThreadStack& ts, const Frame& frame);
void DropFrames(ThreadStack& ts, size_t depth);
void CollectObjects(const double* stack_top) noexcept;

// The loop itself: evaluates f with its parameters at `params` on the
// thread's stack `ts` (allocated already). Only ExeModule's own statements
// pass may_collect.
namespace baseline {
double Run(ThreadStack& ts, Function* f, double* params, bool may_collect) noexcept;
}  // namespace baseline
namespace fused {
double Run(ThreadStack& ts, Function* f, double* params, bool may_collect) noexcept;
}  // namespace fused

}  // namespace tavrix
