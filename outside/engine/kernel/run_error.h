// The engine's run-error state: one per process, set atomically by whichever
// thread reports first (the watchdog included) and cleared at the start of a run.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace tavrix {

struct RunError {
  int32_t level = 0;
  int32_t code = 0;
  std::u16string name;
};

// 0 while no error is pending (run_error.cpp owns the rest of the state).
extern std::atomic<int> g_run_error_state;

// True while an error is pending; a relaxed load, cheap enough for loop back-edges.
inline bool RunErrorPending() { return g_run_error_state.load(std::memory_order_relaxed) != 0; }
// Records the error unless one is pending already (the first one wins).
void SetRunError(int32_t level, const char16_t* name, int32_t code);
void SetRunError(int32_t level, const std::u16string& name, int32_t code);
// The pending error; false when none is pending.
bool GetRunError(RunError& out);
// Only the thread that runs scripts calls this, between runs.
void ClearRunError();
// Address of the recorded name (valid until the next clear).
const char16_t* RunErrorName();

}  // namespace tavrix
