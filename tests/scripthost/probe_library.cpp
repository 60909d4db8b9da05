// A small library for the host's tests. Its entry reports each call to the
// test program (the function ProbeLog the test executable exports) as
// "load <file> <parameter>" or "unload <file>", and answers PROBE_ANSWER to a
// load. Built without the entry (PROBE_NO_ENTRY) it is a library that is no
// extension.
#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "tests/support/narrow.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

typedef void (*ProbeLogFn)(const char* event, void* engine);

[[maybe_unused]] std::string OwnFileName() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OwnFileName), &info) || !info.dli_fname) return "?";
  const std::string path = info.dli_fname;
  return path.substr(path.find_last_of('/') + 1);
}

[[maybe_unused]] std::string Shown(const char16_t* text) { return text ? numora::Narrow(text) : "(null)"; }

}  // namespace

#ifndef PROBE_NO_ENTRY
PROBE_EXPORT int32_t QnDll32W(void* engine, int32_t flag, const char16_t* parameter) {
  const std::string event =
      (flag & 0xff) ? "load " + OwnFileName() + " " + Shown(parameter) : "unload " + OwnFileName();
  if (auto log = reinterpret_cast<ProbeLogFn>(dlsym(RTLD_DEFAULT, "ProbeLog"))) log(event.c_str(), engine);
  return (flag & 0xff) ? PROBE_ANSWER : 1;
}
#else
PROBE_EXPORT int32_t ProbeSomethingElse() { return 0; }
#endif
