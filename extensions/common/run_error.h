// The run-error protocol every registered script function follows.
//
//   double Opt(int32_t m, double* xx, void* caller) {
//     if (RunErrorPending()) return 0;               // an error is already pending
//     if (m < 2) return RunError(2, u"qnopt::Opt", 1, caller);
//     ...
//   }
#pragma once

#include <cstdint>

namespace numora::ext {

// True while the engine has a run error pending (false when no kernel is
// bound, so the helpers also run outside the engine).
bool RunErrorPending();

// Reports an error of the named function unless one is already pending (the
// first error is never overwritten); returns 0, the value a failing function
// gives.
double RunError(int32_t level, const char16_t* full_name, int32_t code, void* caller);

}  // namespace numora::ext
