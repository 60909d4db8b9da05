// What the main window reads and writes in "MyINI" at start-up, and the tips
// window's check box. Qt-free; the path comes from KeptFilePath("MyINI").
#pragma once

#include <cstdint>
#include <string>

#include "platform/errors.h"

namespace numora {

inline constexpr const char* kMyIniName = "MyINI";
inline constexpr const char* kDecimalsSection = "小数位数设置";
inline constexpr const char* kDecimalsKey = "小数位数";
inline constexpr const char* kTipsSection = "日积月累";
inline constexpr const char* kTipsKey = "显示";
inline constexpr std::int32_t kDefaultDecimalPlaces = 4;

// The largest "MyINI" read: the program keeps four short lines in it, and an
// INI file is held whole in memory at every read and write.
inline constexpr std::uintmax_t kMaxMyIniBytes = 64 * 1024;

// A "MyINI" larger than kMaxMyIniBytes: it is neither read nor written, and
// the settings take their start values.
class MyIniTooLargeError : public FileError {
 public:
  explicit MyIniTooLargeError(const std::string& path);
};

// Where "MyINI" is kept.
std::string MyIniPath();

// The main window's creation: when the file exists the decimals key is reset
// to 4; the decimals are 4 either way (a missing file is not created).
// MyIniTooLargeError for a file beyond the cap (this and the next).
std::int32_t StartupDecimalPlaces(const std::string& ini_path);

// The main window's first show: whether the tips window is to be shown at
// start. A missing file is created with the tips key 0 (show).
bool TipsShownAtStart(const std::string& ini_path);

// The tips check box's click: writes 0 (checked) or 1 (not checked) when the
// file exists; nothing when it is missing or beyond the cap.
void SaveTipsChoice(const std::string& ini_path, bool checked);

}  // namespace numora
