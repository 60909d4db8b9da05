// Script functions evaluated outside a script run (the plot library's timer
// ticks, refreshes and dialogs, on the GUI thread) are watched like a run:
// the host publishes a function under the engine key "QnEvalWatch" (key type
// -256); a library calls it with 1 before such an evaluation and with 0 after
// it. When the evaluation outlasts the host's time limit, the host stops it
// with the run error of an interruption, and the call with 0 answers 1.
// Without the key nothing is watched.
#pragma once

#include <cstdint>

extern "C" {

// start 1: an evaluation begins (result 0); start 0: it has ended (result 1
// when the time limit interrupted it, else 0).
typedef int32_t (*QnEvalWatchHook)(int32_t start);

}  // extern "C"

namespace numora::ext {

inline constexpr const char* kEvalWatchKey = "QnEvalWatch";
inline constexpr int32_t kEvalWatchKeyLength = 11;

// Through the host's hook (looked up with the bound SearchKey).
void BeginWatchedEvaluation();
// True when the host interrupted the evaluation at its time limit.
bool EndWatchedEvaluation();

}  // namespace numora::ext
