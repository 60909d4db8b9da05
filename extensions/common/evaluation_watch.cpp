/*
 * Looks the host's hook up again on every call, so no pointer outlives the kernel binding; without
 * a hook, beginning does nothing and ending answers false.
 */
#include "extensions/common/evaluation_watch.h"

#include "extensions/common/kernel_api.h"
#include "outside/engine/abi.h"

namespace numora::ext {

namespace {

QnEvalWatchHook Hook() {
  const KernelApi& k = Kernel();
  if (!k.SearchKey) return nullptr;
  return reinterpret_cast<QnEvalWatchHook>(k.SearchKey(kEvalWatchKey, kEvalWatchKeyLength, TVX_KEY_ENTRY));
}

}  // namespace

void BeginWatchedEvaluation() {
  if (const QnEvalWatchHook hook = Hook()) hook(1);
}

bool EndWatchedEvaluation() {
  const QnEvalWatchHook hook = Hook();
  return hook && hook(0) != 0;
}

}  // namespace numora::ext
