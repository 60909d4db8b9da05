#include "outside/engine/kernel/run_error.h"

namespace tavrix {

std::atomic<int> g_run_error_state{0};

namespace {

enum State : int { kNone = 0, kWriting = 1, kSet = 2 };

std::atomic<int>& g_state = g_run_error_state;
RunError g_error;  // written only by the thread that won the state change

}  // namespace

void SetRunError(int32_t level, const char16_t* name, int32_t code) {
  int expected = kNone;
  if (!g_state.compare_exchange_strong(expected, kWriting, std::memory_order_acq_rel)) return;
  g_error.level = level;
  g_error.code = code;
  g_error.name = name ? name : u"";
  g_state.store(kSet, std::memory_order_release);
}

void SetRunError(int32_t level, const std::u16string& name, int32_t code) {
  SetRunError(level, name.c_str(), code);
}

// A reporter that has won the race may still be writing the record: readers
// wait for it (the write is a few stores).
int SettledState() {
  int state;
  while ((state = g_state.load(std::memory_order_acquire)) == kWriting) {
  }
  return state;
}

bool GetRunError(RunError& out) {
  if (SettledState() != kSet) return false;
  out = g_error;
  return true;
}

void ClearRunError() {
  // A writer that is half-way keeps the state at kWriting; wait for it so the
  // record is never cleared under its hands.
  SettledState();
  g_state.store(kNone, std::memory_order_release);
}

const char16_t* RunErrorName() {
  if (SettledState() != kSet) return nullptr;
  return g_error.name.c_str();
}

}  // namespace tavrix
