// The lines of the system information window and the Linux sources behind them.
#include "core/system_info.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/system_probe.h"

namespace numora {
namespace {

TEST(SystemInfoLines, AllSixLinesWithOpticalDrivesOnOneLine) {
  SystemFacts f;
  f.refresh_rate_hz = 60;
  f.work_area_bottom = 1040;
  f.work_area_right = 1920;
  f.total_memory_bytes = 25'769'803'776ull;  // 24 GiB: past what 32 bits hold
  f.available_memory_bytes = 10'000'000'000ull;
  f.cpu_mhz = 2994;
  // The serial of D is past the signed 32-bit range and must still print as 4000000000; F has no
  // volume and reports no disc.
  f.optical_drives = {{'D', VolumeInfo{"DISC1", 4'000'000'000u}}, {'F', std::nullopt}};
  // Memory in KB is bytes / 1024: 25769803776 gives 25165824 and 10000000000 gives 9765625. The
  // work area prints its bottom before its right edge. The last two literals have no comma between
  // them, so they join into one line for both drives.
  const std::vector<std::string> expected{
      "显示器刷新率: 60 Hz",
      "显示器分辨率: 1040 1920",
      "全部内存: 25769803776 Byte",
      "当前内存状况: 全部:25165824 KB 可用: 9765625 KB",
      "当前CPU频率: 2994 MHz",
      "光驱盘符: 您的光驱盘符为[D:]D:驱中光盘卷标为: [DISC1] D:驱中光盘序号为: [4000000000]"
      "您的光驱盘符为[F:] F:驱中没有发现光盘",
  };
  EXPECT_EQ(SystemInfoLines(f), expected);
}

TEST(SystemInfoLines, UnreportedValuesStayZeroAndNoOpticalDriveLeavesTheLabelAlone) {
  const std::vector<std::string> lines = SystemInfoLines({});
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "显示器分辨率: 0 0");
  EXPECT_EQ(lines[3], "当前内存状况: 全部:0 KB 可用: 0 KB");
  EXPECT_EQ(lines[5], "光驱盘符: ");
}

TEST(DiskInfoLines, ClustersSectorsAndSpaceInGigabytesWithTwoDecimals) {
  DriveFacts f;
  f.volume = VolumeInfo{"root", 0x1A2B3C4Du};
  // In order: sectors per cluster, bytes per sector, free clusters, total clusters. A cluster is 8
  // * 512 = 4096 bytes, and 1000000 * 4096 / 2^30 = 3.81.
  f.space = {8, 512, 1'000'000, 26'214'400};  // 4 KiB clusters: 3.81 GB free of 100 GB
  const std::vector<std::string> expected{
      "驱动器型号: 1A2B-3C4D", "一个簇内的扇区数: 8", "一个扇区内的字节数: 512", "剩余簇数: 1000000",
      "总簇数: 26214400",      "剩余空间: 3.81 GB",   "总空间: 100.00 GB",
  };
  EXPECT_EQ(DiskInfoLines(f), expected);

  const std::vector<std::string> unreadable = DiskInfoLines({});
  EXPECT_EQ(unreadable.front(), "驱动器型号: 0000-0000");
  EXPECT_EQ(unreadable.back(), "总空间: 0.00 GB");
}

TEST(SystemInfo, SerialTextAndClock) {
  EXPECT_EQ(SerialText(0x000A00FFu), "000A-00FF");
  EXPECT_EQ(SerialText(0xFFFFFFFFu), "FFFF-FFFF");
  // The two readings count as 500 ms apart, so the result is the difference / 500000: 1500000000
  // gives 3000, and 4999999999 gives 9999, rounded down.
  EXPECT_EQ(ClockMhz(1000, 1000 + 1'500'000'000ull), 3000u);
  EXPECT_EQ(ClockMhz(0, 4'999'999'999ull), 9999u);  // past 32 bits: no wrap-around
  EXPECT_EQ(ClockMhz(500, 100), 0u);                // a counter that went back
}

TEST(SystemProbe, MemInfoTotalAndAvailableInBytes) {
  const MemoryFacts m = ParseMemInfo(
      "MemTotal:       24576000 kB\n"
      "MemFree:         1000000 kB\n"
      "MemAvailable:   12000000 kB\n"
      "Buffers:          100 kB\n");
  // The available figure comes from MemAvailable, not MemFree, and a kB counts as 1024 bytes.
  EXPECT_EQ(m.total_bytes, 24'576'000ull * 1024);
  EXPECT_EQ(m.available_bytes, 12'000'000ull * 1024);
  EXPECT_EQ(ParseMemInfo("garbage\n").total_bytes, 0u);
}

TEST(SystemProbe, DrivesGetLettersRootFirstEachDeviceOnceOpticalLast) {
  const char* mounts =
      "proc /proc proc rw 0 0\n"
      "/dev/sdb1 /home ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sda2 / ext4 rw 0 0\n"
      "/dev/loop3 /snap/core squashfs ro 0 0\n"
      "/dev/sdb1 /srv/bound ext4 rw 0 0\n"
      "/dev/sdc1 /media/My\\040Disk vfat rw 0 0\n"
      "/dev/sr1 /media/cd iso9660 ro 0 0\n";
  const std::vector<Drive> drives = ParseDrives(mounts, {"/dev/sr0", "/dev/sr1"});
  // Root gets C although two disks or pseudo file systems precede it in the list. /dev/sdb1 keeps
  // its first mount point, and proc, tmpfs and the loop device get no letter. The octal escape 040
  // becomes a space. The mounted sr1 comes before the empty sr0, though the device list names sr0
  // first.
  const std::vector<Drive> expected{
      {'C', "/dev/sda2", "/", false},
      {'D', "/dev/sdb1", "/home", false},
      {'E', "/dev/sdc1", "/media/My Disk", false},
      {'F', "/dev/sr1", "/media/cd", true},
      {'G', "/dev/sr0", "", true},
  };
  EXPECT_EQ(drives, expected);
}

TEST(SystemProbe, NoDriveLetterPastZ) {
  std::string mounts;
  for (int i = 0; i < 30; ++i)
    mounts += "/dev/sd" + std::to_string(i) + " /m" + std::to_string(i) + " ext4 rw 0 0\n";
  const std::vector<Drive> drives = ParseDrives(mounts, {"/dev/sr0"});
  // C to Z is 24 letters, so 6 of the 30 disks and the optical drive go without.
  ASSERT_EQ(drives.size(), 24u);
  EXPECT_EQ(drives.back().letter, 'Z');
  EXPECT_FALSE(drives.back().optical);
}

TEST(SystemProbe, UnmountedDriveHasNoVolumeAndNoSpaceAndRootHasBoth) {
  const Drive empty_tray{'G', "/dev/sr0", "", true};
  EXPECT_FALSE(ReadVolume(empty_tray).has_value());
  EXPECT_EQ(ReadSpace(empty_tray).total_clusters, 0u);

  const Drive root{'C', "/dev/root", "/", false};
  EXPECT_TRUE(ReadVolume(root).has_value());
  // These numbers come from the running machine, so just their relations can be checked.
  const DiskSpace space = ReadSpace(root);
  EXPECT_GT(space.total_clusters, 0u);
  EXPECT_GE(space.total_clusters, space.free_clusters);
  EXPECT_GT(space.bytes_per_sector * space.sectors_per_cluster, 0u);
}

// A counter of nanoseconds runs at 1000 MHz: the pause and the arithmetic
// between the two readings measure it, whatever the processor.
TEST(SystemProbe, MeasuresACounterOfKnownRate) {
  const std::uint64_t mhz = MeasureTickMhz([]() -> std::uint64_t {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  });
  EXPECT_GE(mhz, 1000u);  // the pause lasts at least its 500 ms
  // The division assumes 500 ms, so a longer pause inflates the result: 750 ms would read as 1500.
  // The bound thus tolerates a delay of just under 250 ms.
  EXPECT_LT(mhz, 1500u);
}

}  // namespace
}  // namespace numora
