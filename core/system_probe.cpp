/*
 * Gathers memory, drive and clock facts from Linux and hands them back as plain values, where a
 * failed reading mostly shows as 0, an empty text or nullopt. Parsing is kept apart from reading:
 * ParseMemInfo and ParseDrives work on text passed in, and small readers feed them the /proc
 * files. A Drive from the listing is then the input to ReadVolume and ReadSpace, which both need
 * its mount point. ProbeSystem and ProbeDrive join these parts for the window, and nothing is
 * cached between calls.
 */
#include "core/system_probe.h"

#include <pthread.h>
#include <sched.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define NUMORA_HAS_TSC 1
#endif

namespace numora {

namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Mount tables write blanks and other awkward characters as \ooo.
std::string UnescapeOctal(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto octal = [&](std::size_t k) { return s[k] >= '0' && s[k] <= '7'; };
    // Three more characters must follow the backslash, so a cut-off escape is copied as it stands.
    // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
    if (s[i] == '\\' && i + 3 < s.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// udev writes blanks and the like in link names as \xHH.
std::string UnescapeHex(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The length test comes first so that the three later reads stay inside the text. "\x20"
    // becomes character 32, a blank; other backslashes are copied.
    if (s[i] == '\\' && s.size() - i > 3 && s[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Resolves links so that two names of one device compare equal. A path that cannot be resolved is
// returned unchanged, which still allows a plain text comparison.
std::string Canonical(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::canonical(path, ec);
  return ec ? path : p.string();
}

}  // namespace

MemoryFacts ParseMemInfo(std::string_view text) {
  MemoryFacts facts;
  std::istringstream in{std::string(text)};
  std::string key;
  std::uint64_t value = 0;
  std::string unit;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    if (!(fields >> key >> value)) continue;
    // A line without a unit leaves the string untouched when the extraction fails, so the "kB" of
    // the line before would otherwise multiply a bare count by 1024.
    unit.clear();
    fields >> unit;
    const std::uint64_t bytes = unit == "kB" ? value * 1024 : value;
    if (key == "MemTotal:") facts.total_bytes = bytes;
    if (key == "MemAvailable:") facts.available_bytes = bytes;
  }
  return facts;
}

MemoryFacts ReadMemory(const std::string& path) { return ParseMemInfo(ReadWhole(path)); }

std::vector<Drive> ParseDrives(std::string_view mounts_text,
                               const std::vector<std::string>& optical_devices) {
  struct Mount {
    std::string device, mount_point;
  };
  std::vector<Mount> mounts;
  std::istringstream in{std::string(mounts_text)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, mount_point;
    if (!(fields >> device >> mount_point)) continue;
    // Decoded before the tests below, so the name can match those in optical_devices.
    device = UnescapeOctal(device);
    if (device.rfind("/dev/", 0) != 0 || device.rfind("/dev/loop", 0) == 0) continue;
    const bool seen =
        std::any_of(mounts.begin(), mounts.end(), [&](const Mount& m) { return m.device == device; });
    // A device mounted in several places keeps the mount point of its first line in the table.
    if (seen) continue;
    mounts.push_back({device, UnescapeOctal(mount_point)});
  }
  // Must run before letters are given out, so that root gets C. With /dev/sda2 on /home, /dev/sda1
  // on / and an unmounted /dev/sr0, the result is C: sda1, D: sda2, E: sr0.
  std::stable_partition(mounts.begin(), mounts.end(), [](const Mount& m) { return m.mount_point == "/"; });

  const auto is_optical = [&](const std::string& device) {
    return std::find(optical_devices.begin(), optical_devices.end(), device) != optical_devices.end();
  };
  std::vector<Drive> drives;
  char letter = 'C';
  for (const Mount& m : mounts) {
    // C to Z gives 24 letters. Mounted drives use them first, so unmounted optical drives are the
    // first to be left out.
    if (letter > 'Z') return drives;
    drives.push_back({letter++, m.device, m.mount_point, is_optical(m.device)});
  }
  for (const std::string& device : optical_devices) {
    const bool mounted =
        std::any_of(mounts.begin(), mounts.end(), [&](const Mount& m) { return m.device == device; });
    if (mounted) continue;
    if (letter > 'Z') return drives;
    drives.push_back({letter++, device, "", true});
  }
  return drives;
}

std::vector<std::string> OpticalDevices(const std::string& sys_block) {
  std::vector<std::string> devices;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty range, and the result is an
  // empty list.
  for (const fs::directory_entry& entry : fs::directory_iterator(sys_block, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("sr", 0) == 0) devices.push_back("/dev/" + name);
  }
  // Directory order is unspecified, so sorting keeps the letters steady between calls. The order
  // is that of text: "/dev/sr10" comes before "/dev/sr2".
  std::sort(devices.begin(), devices.end());
  return devices;
}

std::vector<Drive> ListDrives() { return ParseDrives(ReadWhole("/proc/self/mounts"), OpticalDevices()); }

std::optional<VolumeInfo> ReadVolume(const Drive& drive) {
  if (drive.mount_point.empty()) return std::nullopt;
  struct statvfs st {};
  if (statvfs(drive.mount_point.c_str(), &st) != 0) return std::nullopt;
  VolumeInfo volume;
  volume.serial = static_cast<std::uint32_t>(st.f_fsid & 0xFFFFFFFFu);
  const std::string device = Canonical(drive.device);
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator("/dev/disk/by-label", ec)) {
    // The entries are links named after the label, so both sides are compared as resolved paths.
    // Without a match the label stays empty and the volume is still returned.
    if (Canonical(entry.path().string()) == device) {
      volume.label = UnescapeHex(entry.path().filename().string());
      break;
    }
  }
  return volume;
}

DiskSpace ReadSpace(const Drive& drive) {
  DiskSpace space;
  if (drive.mount_point.empty()) return space;
  struct statvfs st {};
  if (statvfs(drive.mount_point.c_str(), &st) != 0) return space;
  // statvfs counts f_blocks and f_bavail in units of f_frsize, so that is the cluster size;
  // f_bsize stands in when it is 0.
  const std::uint64_t block = st.f_frsize ? st.f_frsize : st.f_bsize;
  if (block == 0) return space;
  // A 4096-byte block becomes 8 sectors of 512. A size that 512 does not divide becomes one sector
  // of that size, so the product of the two fields is the block size in both cases.
  if (block % 512 == 0) {
    space.bytes_per_sector = 512;
    space.sectors_per_cluster = block / 512;
  } else {
    space.bytes_per_sector = block;
    space.sectors_per_cluster = 1;
  }
  // f_bavail leaves out blocks reserved for privileged users, so free can be less than total minus
  // used.
  space.free_clusters = st.f_bavail;
  space.total_clusters = st.f_blocks;
  return space;
}

std::uint64_t MeasureTickMhz(std::uint64_t (*counter)()) {
  using namespace std::chrono_literals;
  // Run the measurement at real-time priority where the system allows it,
  // so that it is not held up between the two readings.
  const pthread_t self = pthread_self();
  int policy = 0;
  sched_param saved{};
  const bool have_saved = pthread_getschedparam(self, &policy, &saved) == 0;
  sched_param urgent{};
  urgent.sched_priority = sched_get_priority_max(SCHED_FIFO);
  // Raised only when the old policy was read, since that is what gets restored below. A refusal is
  // ignored and the measurement runs at normal priority.
  const bool raised = have_saved && pthread_setschedparam(self, SCHED_FIFO, &urgent) == 0;
  std::this_thread::sleep_for(10ms);
  const std::uint64_t first = counter();
  // ClockMhz expects readings 500 ms apart, so this pause cannot change alone. A difference of
  // 1,500,000,000 ticks over it means 3000 MHz.
  std::this_thread::sleep_for(500ms);
  const std::uint64_t second = counter();
  if (raised) pthread_setschedparam(self, policy, &saved);
  return ClockMhz(first, second);
}

std::uint64_t MeasureCpuMhz() {
#ifdef NUMORA_HAS_TSC
  return MeasureTickMhz([]() -> std::uint64_t { return __rdtsc(); });
#else
  return 0;
#endif
}

SystemFacts ProbeSystem() {
  SystemFacts facts;
  const MemoryFacts memory = ReadMemory();
  facts.total_memory_bytes = memory.total_bytes;
  facts.available_memory_bytes = memory.available_bytes;
  facts.cpu_mhz = MeasureCpuMhz();
  // The letters come from the full listing, so an optical drive after two mounted file systems is
  // E here, as in the window's drive list.
  for (const Drive& drive : ListDrives())
    if (drive.optical) facts.optical_drives.push_back({drive.letter, ReadVolume(drive)});
  return facts;
}

DriveFacts ProbeDrive(const Drive& drive) { return {ReadVolume(drive), ReadSpace(drive)}; }

}  // namespace numora
