#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace numora {
namespace {

// Under the address sanitizer large blocks come from the ordinary allocator,
// so the sanitizer sees every access beyond a buffer's end.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMapBlocks = false;
#else
constexpr bool kMapBlocks = true;
#endif

// The bytes mapped for a request: whole huge pages.
std::size_t MappedBytes(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(-1) - kHugePageBytes) throw std::bad_alloc();
  return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

void Unmap(void* block, std::size_t mapped) noexcept { ::munmap(block, mapped); }

// A fresh mapping of `mapped` bytes at a huge-page boundary, asked to be
// backed by huge pages. Without them (the system's setting, or no free huge
// page) it is ordinary memory all the same.
void* MapFresh(std::size_t mapped) {
  const std::size_t span = mapped + kHugePageBytes;  // room to move to a boundary
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~std::uintptr_t{kHugePageBytes - 1};
  if (aligned > start) Unmap(raw, aligned - start);
  const std::uintptr_t end = aligned + mapped;
  if (start + span > end) Unmap(reinterpret_cast<void*>(end), start + span - end);
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, mapped, MADV_HUGEPAGE);
  return block;
}

struct Kept {
  void* block = nullptr;
  std::size_t mapped = 0;
};

// The freed blocks kept, oldest first.
struct KeptBlocks {
  std::mutex mutex;
  std::array<Kept, kKeptBlockCount> blocks{};
  std::size_t count = 0;
  std::size_t bytes = 0;

  Kept Remove(std::size_t i) {
    const Kept k = blocks[i];
    bytes -= k.mapped;
    for (std::size_t j = i + 1; j < count; ++j) blocks[j - 1] = blocks[j];
    --count;
    return k;
  }
};

constinit KeptBlocks kept_blocks;
constinit std::atomic<std::size_t> bytes_in_use{0};

// The smallest kept block of at least `mapped` bytes, what it has beyond
// them given back to the system; null when none is kept.
void* TakeKept(std::size_t mapped) noexcept {
  Kept k;
  {
    std::lock_guard<std::mutex> lock(kept_blocks.mutex);
    std::size_t best = kept_blocks.count;
    for (std::size_t i = 0; i < kept_blocks.count; ++i)
      if (kept_blocks.blocks[i].mapped >= mapped &&
          (best == kept_blocks.count || kept_blocks.blocks[i].mapped < kept_blocks.blocks[best].mapped))
        best = i;
    if (best == kept_blocks.count) return nullptr;
    k = kept_blocks.Remove(best);
  }
  if (k.mapped > mapped) Unmap(static_cast<char*>(k.block) + mapped, k.mapped - mapped);
  return k.block;
}

// Takes every kept block out when `all`, otherwise the oldest ones until
// `mapped` more bytes fit; unmaps them outside the lock.
void DropKept(bool all, std::size_t mapped) noexcept {
  std::array<Kept, kKeptBlockCount> dropped{};
  std::size_t drop_count = 0;
  {
    std::lock_guard<std::mutex> lock(kept_blocks.mutex);
    while (kept_blocks.count > 0 && (all || kept_blocks.count == kKeptBlockCount ||
                                     kept_blocks.bytes + mapped > kKeptBlockBytes))
      dropped[drop_count++] = kept_blocks.Remove(0);
  }
  for (std::size_t i = 0; i < drop_count; ++i) Unmap(dropped[i].block, dropped[i].mapped);
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  const std::size_t mapped = MappedBytes(bytes);
  if constexpr (!kMapBlocks) {
    void* block = ::operator new(bytes, std::align_val_t{kHugePageBytes});
    bytes_in_use += mapped;
    return block;
  }
  void* block = TakeKept(mapped);
  if (!block) block = MapFresh(mapped);
  bytes_in_use += mapped;
  return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  const std::size_t mapped = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  bytes_in_use -= mapped;
  if constexpr (!kMapBlocks) {
    ::operator delete(block, std::align_val_t{kHugePageBytes});
    return;
  }
  if (mapped > kKeptBlockBytes) {
    Unmap(block, mapped);
    return;
  }
  for (;;) {
    DropKept(false, mapped);
    std::lock_guard<std::mutex> lock(kept_blocks.mutex);
    // Another thread may have kept a block since: then drop again.
    if (kept_blocks.count == kKeptBlockCount || kept_blocks.bytes + mapped > kKeptBlockBytes) continue;
    kept_blocks.blocks[kept_blocks.count++] = {block, mapped};
    kept_blocks.bytes += mapped;
    return;
  }
}

void ReleaseKeptBlocks() noexcept { DropKept(true, 0); }

std::size_t KeptBlockBytes() noexcept {
  std::lock_guard<std::mutex> lock(kept_blocks.mutex);
  return kept_blocks.bytes;
}

std::size_t LargeBlockBytesInUse() noexcept { return bytes_in_use.load(); }

}  // namespace numora
