/*
 * Looks the host's hook up anew on each call and hands the box to it; false while SearchKey is
 * unbound or finds no entry.
 */
#include "extensions/common/message_box_hook.h"

#include "extensions/common/kernel_api.h"
#include "outside/engine/abi.h"

namespace numora::ext {

bool ShowMessageBox(const char16_t* text, const char16_t* caption, int32_t style) {
  const KernelApi& k = Kernel();
  if (!k.SearchKey) return false;
  auto hook =
      reinterpret_cast<QnMessageBoxHook>(k.SearchKey(kMessageBoxKey, kMessageBoxKeyLength, TVX_KEY_ENTRY));
  if (!hook) return false;
  hook(text, caption, style);
  return true;
}

}  // namespace numora::ext
