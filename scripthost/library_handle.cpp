/*
 * Wraps dlopen, dlsym and dlclose so that a null handle is accepted, which lets callers clean up
 * after a partial load without checking each handle.
 */
#include "scripthost/library_handle.h"

#include <dlfcn.h>

#include "platform/library_loader.h"

namespace numora {

void* LoadLibraryIn(const std::string& folder, std::string_view name) {
  const std::optional<std::string> path = FindInFolder(folder, name);
  if (!path) return nullptr;
  // Undefined symbols make the load fail here instead of at a later call, and the library's
  // symbols are not offered to others.
  return dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(void* handle, const char* name) { return handle ? dlsym(handle, name) : nullptr; }

void FreeLibraryHandle(void* handle) {
  if (handle) dlclose(handle);
}

}  // namespace numora
