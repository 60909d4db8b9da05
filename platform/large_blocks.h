// Memory for large buffers: arrays of millions of numbers, a big block's
// scratch, a grid of many rows. A fresh page costs the system more to hand
// over than the work done on it, so a large block
//  - is made of whole 2 MiB pages the kernel is asked to back with huge pages
//    (a 128 MB array is then 64 page faults instead of 32768), and
//  - once freed is kept for the next request of about its size (the result
//    of the next call, the scratch of the next command), a few at a time.
// Smaller requests go to the ordinary allocator. Qt-free; every allocation of
// a large buffer goes through here.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace numora {

// Requests of at least this many bytes are large blocks.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;
// The size of a huge page, which large blocks are aligned to and made of.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// At most this many freed blocks, of at most this many bytes together, are
// kept for reuse; the oldest go back to the system first.
inline constexpr std::size_t kKeptBlockCount = 4;
inline constexpr std::size_t kKeptBlockBytes = std::size_t{256} << 20;

// `bytes` (>= 1) of memory aligned to a huge page; a kept block when one of
// about that size is there, whose contents are then whatever it held. Throws
// std::bad_alloc when the system has no memory for it.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block AllocateLargeBlock(bytes) returned, with the same bytes.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;
// Returns every kept block to the system.
void ReleaseKeptBlocks() noexcept;
// How many bytes of freed blocks are kept now.
std::size_t KeptBlockBytes() noexcept;
// How many bytes of large blocks are handed out now (whole huge pages), for
// the memory measures of the benchmarks: they are not the allocator's.
std::size_t LargeBlockBytesInUse() noexcept;

// An allocator for containers that may grow large: large requests are large
// blocks, the others the ordinary allocator's. Elements made without a value
// are value-initialised, as with std::allocator.
template <class T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (n * sizeof(T) >= kLargeBlockBytes) return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    return std::allocator<T>{}.allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) >= kLargeBlockBytes)
      FreeLargeBlock(p, n * sizeof(T));
    else
      std::allocator<T>{}.deallocate(p, n);
  }
  friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

// As LargeAllocator, but elements made without a value are left
// uninitialised: an array its creator fills at once is not zeroed first.
template <class T>
struct UninitialisedLargeAllocator : LargeAllocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedLargeAllocator<U>;
  };
  UninitialisedLargeAllocator() = default;
  template <class U>
  UninitialisedLargeAllocator(const UninitialisedLargeAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const UninitialisedLargeAllocator&, const UninitialisedLargeAllocator&) {
    return true;
  }
};

}  // namespace numora
