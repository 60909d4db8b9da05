/*
 * Decides from element count and size in bytes whether an object may be made, reading the system's
 * memory figure only for large ones.
 */
#include "extensions/math/object_limits.h"

#include <cstdio>
#include <cstring>

namespace numora::math {

bool ObjectFits(int64_t count, std::optional<uint64_t> available) {
  if (count < 0 || count > kMaxObjectElements) return false;
  // The cap tested above keeps this product from overflowing.
  const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(double);
  // An object of 2^24 reals takes 128 MiB and so needs 256 MiB available.
  return bytes <= kSmallObjectBytes || !available || bytes <= *available / 2;
}

std::optional<uint64_t> AvailableMemory() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return std::nullopt;
  std::optional<uint64_t> found;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long kb = 0;
    if (std::strncmp(line, "MemAvailable:", 13) == 0 && std::sscanf(line + 13, "%llu", &kb) == 1) {
      found = static_cast<uint64_t>(kb) * 1024;
      break;
    }
  }
  std::fclose(f);
  return found;
}

bool ObjectFitsNow(int64_t count) {
  // Without a memory figure this tests just the sign and the cap.
  if (!ObjectFits(count, std::nullopt)) return false;
  if (static_cast<uint64_t>(count) * sizeof(double) <= kSmallObjectBytes) return true;
  return ObjectFits(count, AvailableMemory());
}

}  // namespace numora::math
