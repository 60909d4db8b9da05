/*
 * Tests and sets the engine's run error through the bound kernel, and does nothing while the
 * functions it needs are unbound.
 */
#include "extensions/common/run_error.h"

#include "extensions/common/kernel_api.h"

namespace numora::ext {

bool RunErrorPending() {
  const KernelApi& k = Kernel();
  return k.TestRunErr && k.TestRunErr() != 0;
}

double RunError(int32_t level, const char16_t* full_name, int32_t code, void* caller) {
  const KernelApi& k = Kernel();
  if (k.TestRunErr && k.SetRunErr && k.TestRunErr() == 0) k.SetRunErr(level, full_name, code, 0, caller);
  return 0;
}

}  // namespace numora::ext
