// Where the system information comes from on Linux: memory from
// /proc/meminfo, drives from the mount table (each real file system and each
// optical drive gets a drive letter from C on, the root file system first),
// volumes and space from statvfs, the processor clock from the time-stamp
// counter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/system_info.h"

namespace numora {

struct MemoryFacts {
  std::uint64_t total_bytes = 0;
  std::uint64_t available_bytes = 0;
};
// The text of /proc/meminfo; what it lacks stays 0.
MemoryFacts ParseMemInfo(std::string_view text);
MemoryFacts ReadMemory(const std::string& path = "/proc/meminfo");

struct Drive {
  char letter = 'C';
  std::string device;       // "/dev/sda1", "/dev/sr0"
  std::string mount_point;  // empty when not mounted
  bool optical = false;

  friend bool operator==(const Drive&, const Drive&) = default;
};

// The drives from a mount table's text and the optical devices present
// ("/dev/sr0"): the file systems on block devices (loop devices left out,
// each device once), the root first, then in the table's order; then the
// optical drives not mounted. Letters C to Z; drives past Z are left out.
std::vector<Drive> ParseDrives(std::string_view mounts_text, const std::vector<std::string>& optical_devices);
// The optical devices under /sys/block ("/dev/sr0", ...).
std::vector<std::string> OpticalDevices(const std::string& sys_block = "/sys/block");
std::vector<Drive> ListDrives();

// The volume of a mounted drive: its label (from /dev/disk/by-label) and the
// low 32 bits of its file system id; nullopt when it is not mounted or
// cannot be read.
std::optional<VolumeInfo> ReadVolume(const Drive& drive);
// The space of a mounted drive in 512-byte sectors and clusters of the file
// system's block size; all 0 when it cannot be read.
DiskSpace ReadSpace(const Drive& drive);

// The rate of `counter` in millions of ticks per second, read on either side
// of a 500 ms pause (about half a second spent).
std::uint64_t MeasureTickMhz(std::uint64_t (*counter)());
// The processor clock in MHz from the time-stamp counter over 500 ms; 0 where
// there is no such counter.
std::uint64_t MeasureCpuMhz();

// Memory, clock and optical drives (the display is the window's to add).
SystemFacts ProbeSystem();
DriveFacts ProbeDrive(const Drive& drive);

}  // namespace numora
