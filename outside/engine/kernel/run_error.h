// The engine's run-error state: one per process, set atomically by whichever
// thread reports first (the watchdog included) and cleared at the start of a run.
#pragma once

#include <cstdint>
#include <string>

namespace tavrix {

struct RunError {
  int32_t level = 0;
  int32_t code = 0;
  std::u16string name;
};

// True while an error is pending; a relaxed load, cheap enough for loop back-edges.
bool RunErrorPending();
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
