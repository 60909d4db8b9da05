// Evaluation of compiled functions.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "outside/engine/kernel/program.h"

namespace tavrix {

// Evaluates `f` with its parameters bound to `params` (assignments land
// there). Returns 0 when a run error is or becomes pending; never throws.
// Only ExeModule's own statements pass may_collect (objects are collected at
// loop back-edges only when no extension call is on the stack).
double Execute(Function* f, double* params, bool may_collect) noexcept;

// RealCal: refuses while an error is pending and bounds re-entry.
double CallFromExtension(Function* f, double* params) noexcept;

// The calling thread's value stack, for an extension that calls script
// functions many times in a row on this thread: it looks the stack up once
// and passes it to CallOnStackDouble with every call. Never null.
void* CallerStack() noexcept;

// CallFromExtension on `stack` (CallerStack() of the calling thread), its
// value as TavrixRealCalDouble gives it: a signalling nan comes back quiet.
double CallOnStackDouble(void* stack, Function* f, double* params) noexcept;

// v as it comes back through the x87 stack, which makes a signalling nan
// quiet; every other value unchanged.
inline double QuietSignalling(double v) noexcept {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  constexpr uint64_t kQuiet = uint64_t{1} << 51;
  if (__builtin_expect((bits << 1) > (uint64_t{0x7ff} << 53) && !(bits & kQuiet), 0))
    return std::bit_cast<double>(bits | kQuiet);
  return v;
}

// Frees every object that nothing reaches; `stack_top` ends this thread's
// live value stack (null: nothing on it).
void CollectObjects(const double* stack_top) noexcept;

// True when this thread evaluates nothing and calls out to nothing.
bool ThreadIdle() noexcept;

// Writes a text to the output key, when there is one.
void Output(const std::u16string& text);

// Passes a value that is an object to its type's information code; false
// when `value` is no object.
bool ShowObject(double value, Module* module);

}  // namespace tavrix
