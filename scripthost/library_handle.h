// Libraries of the engine and its extensions as plain module handles: the
// host compares handles (a library listed twice loads once) and passes the
// kernel's handle to every library it loads. Libraries are always loaded by
// absolute path from a known folder, their names looked up there without
// regard to ASCII case; never through the library search path.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// The library `name` of `folder`; null when `name` is not a plain file name
// (no path separator, no ".."), is not found there, or does not load.
void* LoadLibraryIn(const std::string& folder, std::string_view name);
// An exported symbol, null when missing (or when handle is null).
void* LibrarySymbol(void* handle, const char* name);
// Drops one reference to the library (nothing for null).
void FreeLibraryHandle(void* handle);

}  // namespace numora
