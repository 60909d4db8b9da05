// Large blocks: aligned to huge pages, kept once freed and handed back for
// the next request of about their size, and what a container built on them
// holds.
#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace numora {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kBlocksAreMapped = false;  // the sanitizers' allocator serves them
#else
constexpr bool kBlocksAreMapped = true;
#endif

constexpr std::size_t kMiB = std::size_t{1} << 20;

bool HugePageAligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % kHugePageBytes == 0; }

class LargeBlocks : public ::testing::Test {
 protected:
  void SetUp() override { ReleaseKeptBlocks(); }
  void TearDown() override { ReleaseKeptBlocks(); }
};

TEST_F(LargeBlocks, AFreedBlockServesTheNextRequestItHolds) {
  if (!kBlocksAreMapped) GTEST_SKIP() << "kept only where blocks are mapped";
  void* a = AllocateLargeBlock(6 * kMiB + 1);  // four huge pages
  ASSERT_TRUE(HugePageAligned(a));
  std::memset(a, 1, 6 * kMiB + 1);
  const std::size_t in_use = LargeBlockBytesInUse();
  EXPECT_GE(in_use, 8 * kMiB);
  FreeLargeBlock(a, 6 * kMiB + 1);
  EXPECT_EQ(LargeBlockBytesInUse(), in_use - 8 * kMiB);
  EXPECT_EQ(KeptBlockBytes(), 8 * kMiB);

  // A smaller request takes it, less the pages it does not need.
  void* b = AllocateLargeBlock(5 * kMiB);
  EXPECT_EQ(b, a);
  EXPECT_EQ(KeptBlockBytes(), 0u);
  static_cast<char*>(b)[6 * kMiB - 1] = 2;  // its last page is still there
  // A larger one finds nothing kept and maps a fresh block.
  FreeLargeBlock(b, 5 * kMiB);
  void* c = AllocateLargeBlock(20 * kMiB);
  EXPECT_TRUE(HugePageAligned(c));
  EXPECT_EQ(KeptBlockBytes(), 6 * kMiB);
  FreeLargeBlock(c, 20 * kMiB);
  ReleaseKeptBlocks();
  EXPECT_EQ(KeptBlockBytes(), 0u);
}

TEST_F(LargeBlocks, OnlyAFewBlocksOfBoundedSizeAreKept) {
  if (!kBlocksAreMapped) GTEST_SKIP() << "kept only where blocks are mapped";
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < kKeptBlockCount + 2; ++i) blocks.push_back(AllocateLargeBlock(4 * kMiB));
  for (void* b : blocks) FreeLargeBlock(b, 4 * kMiB);
  EXPECT_EQ(KeptBlockBytes(), kKeptBlockCount * 4 * kMiB);
  // Too large to keep at all: given back, the kept ones stay.
  FreeLargeBlock(AllocateLargeBlock(kKeptBlockBytes + 1), kKeptBlockBytes + 1);
  EXPECT_EQ(KeptBlockBytes(), kKeptBlockCount * 4 * kMiB);
  // Keeping a block near the limit drops the oldest ones.
  const std::size_t big = kKeptBlockBytes - 4 * kMiB;
  FreeLargeBlock(AllocateLargeBlock(big), big);
  EXPECT_LE(KeptBlockBytes(), kKeptBlockBytes);
  EXPECT_GE(KeptBlockBytes(), big);
}

TEST_F(LargeBlocks, ContainersGetValueInitialisedOrUntouchedElementsAsAsked) {
  const std::size_t n = 5 * kMiB / sizeof(double) + 7;  // above the large-block size
  {
    std::vector<double, LargeAllocator<double>> v(n);
    ASSERT_TRUE(HugePageAligned(v.data()));
    std::iota(v.begin(), v.end(), 1.0);
    EXPECT_EQ(v[n - 1], static_cast<double>(n));
  }
  // The block just freed held 1, 2, 3 ...: a new vector still starts at 0.
  std::vector<double, LargeAllocator<double>> zeros(n);
  EXPECT_EQ(std::count(zeros.begin(), zeros.end(), 0.0), static_cast<std::ptrdiff_t>(n));
  std::vector<double, UninitialisedLargeAllocator<double>> raw;
  raw.resize(n);
  raw.assign(n, 4.0);
  raw.resize(2 * n, 5.0);
  EXPECT_EQ(raw[n - 1], 4.0);
  EXPECT_EQ(raw[2 * n - 1], 5.0);
  // Small ones are the ordinary allocator's.
  const std::size_t before = LargeBlockBytesInUse();
  std::vector<double, LargeAllocator<double>> small(100, 1.0);
  EXPECT_EQ(LargeBlockBytesInUse(), before);
}

}  // namespace
}  // namespace numora
