/*
 * Turns hardware facts gathered elsewhere into display lines, without querying the system itself.
 * SystemInfoLines covers screen, memory, processor and optical drives; DiskInfoLines covers one
 * drive, using the serial and gigabyte helpers.
 */
#include "core/system_info.h"

#include <cstdio>

namespace numora {

namespace {

std::string Text(std::uint64_t value) { return std::to_string(value); }

// "%f" with its two decimals.
std::string Fixed2(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Works in double throughout, so the product of clusters, sectors and bytes can't wrap in integer
// arithmetic. 26214400 clusters of 8 sectors of 512 bytes give "100.00".
std::string Gigabytes(std::uint64_t clusters, const DiskSpace& space) {
  const double gb = static_cast<double>(clusters) / (1024.0 * 1024.0 * 1024.0) *
                    static_cast<double>(space.bytes_per_sector) *
                    static_cast<double>(space.sectors_per_cluster);
  return Fixed2(gb);
}

}  // namespace

// High half first, each padded to four hex digits: 0x1A2B003C becomes "1A2B-003C".
std::string SerialText(std::uint32_t serial) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04X-%04X", static_cast<unsigned>(serial >> 16),
                static_cast<unsigned>(serial & 0xFFFFu));
  return buffer;
}

// Equal or backward counts give 0, which also keeps the unsigned subtraction from wrapping. A
// difference of 1500000000 gives 3000; the remainder is dropped.
std::uint64_t ClockMhz(std::uint64_t first, std::uint64_t second) {
  // Counted in 64 bits: a 32-bit difference wraps on clocks above 8.5 GHz.
  if (second <= first) return 0;
  return (second - first) / 500000u;
}

std::vector<std::string> SystemInfoLines(const SystemFacts& f) {
  std::vector<std::string> lines;
  lines.push_back("显示器刷新率: " + std::to_string(f.refresh_rate_hz) + " Hz");
  lines.push_back("显示器分辨率: " + std::to_string(f.work_area_bottom) + " " +
                  std::to_string(f.work_area_right));
  lines.push_back("全部内存: " + Text(f.total_memory_bytes) + " Byte");
  // Whole KB, rounded down.
  lines.push_back("当前内存状况: 全部:" + Text(f.total_memory_bytes / 1024) +
                  " KB 可用: " + Text(f.available_memory_bytes / 1024) + " KB");
  lines.push_back("当前CPU频率: " + Text(f.cpu_mhz) + " MHz");
  // All drives share this one line; with no drives it holds just the heading.
  std::string optical = "光驱盘符: ";
  for (const OpticalDriveFacts& d : f.optical_drives) {
    const std::string drive = std::string(1, d.letter) + ":";
    optical += "您的光驱盘符为[" + drive + "]";
    if (d.volume) {
      optical += drive + "驱中光盘卷标为: [" + d.volume->label + "]";
      // The serial is in decimal here, unlike the hex form DiskInfoLines uses.
      optical += " " + drive + "驱中光盘序号为: [" + Text(d.volume->serial) + "]";
    } else {
      optical += " " + drive + "驱中没有发现光盘";
    }
  }
  lines.push_back(optical);
  return lines;
}

// Returns seven lines in fixed order. A drive without a volume shows its serial as "0000-0000".
std::vector<std::string> DiskInfoLines(const DriveFacts& f) {
  const DiskSpace& s = f.space;
  return {
      "驱动器型号: " + SerialText(f.volume ? f.volume->serial : 0),
      "一个簇内的扇区数: " + Text(s.sectors_per_cluster),
      "一个扇区内的字节数: " + Text(s.bytes_per_sector),
      "剩余簇数: " + Text(s.free_clusters),
      "总簇数: " + Text(s.total_clusters),
      "剩余空间: " + Gigabytes(s.free_clusters, s) + " GB",
      "总空间: " + Gigabytes(s.total_clusters, s) + " GB",
  };
}

}  // namespace numora
