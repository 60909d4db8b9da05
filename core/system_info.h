// What the system information window writes: the lines about the display,
// memory, processor and optical drives, and the lines about one drive. The
// facts come from core/system_probe.h (or from a test).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace numora {

// A drive's volume: its label and serial number.
struct VolumeInfo {
  std::string label;
  std::uint32_t serial = 0;
};

struct OpticalDriveFacts {
  char letter = 'D';
  std::optional<VolumeInfo> volume;  // nullopt: no disc can be read
};

// Values the system does not report stay 0.
struct SystemFacts {
  int refresh_rate_hz = 0;
  int work_area_bottom = 0;  // exclusive edges of the desktop work area, in pixels
  int work_area_right = 0;
  std::uint64_t total_memory_bytes = 0;
  std::uint64_t available_memory_bytes = 0;
  std::uint64_t cpu_mhz = 0;
  std::vector<OpticalDriveFacts> optical_drives;  // letters C to Z in order
};

// The space of a drive in clusters; all 0 when it cannot be read.
struct DiskSpace {
  std::uint64_t sectors_per_cluster = 0;
  std::uint64_t bytes_per_sector = 0;
  std::uint64_t free_clusters = 0;
  std::uint64_t total_clusters = 0;
};

struct DriveFacts {
  std::optional<VolumeInfo> volume;
  DiskSpace space;
};

// The six lines of the system memo.
std::vector<std::string> SystemInfoLines(const SystemFacts& facts);
// The lines of the disk memo for one drive.
std::vector<std::string> DiskInfoLines(const DriveFacts& facts);

// A serial number as two groups of four hexadecimal digits, "1A2B-3C4D".
std::string SerialText(std::uint32_t serial);
// The processor clock from two time-stamp counter readings 500 ms apart.
std::uint64_t ClockMhz(std::uint64_t first, std::uint64_t second);

}  // namespace numora
