/*
 * Reads and writes the decimals and tips keys of one INI file, treating a missing file and an
 * oversized one as separate cases. The start-up readers throw on an oversized file, while saving
 * the tips choice quietly does nothing.
 */
#include "core/startup_settings.h"

#include <filesystem>
#include <system_error>

#include "platform/ini_file.h"
#include "platform/program_folder.h"

namespace numora {

namespace {

// The error_code overload does not throw; a directory or a failed query counts as missing.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Exactly 65536 bytes still passes. A size that can't be read, as for a missing file, is not too
// large.
bool TooLarge(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return !ec && size > kMaxMyIniBytes;
}

void CheckSize(const std::string& path) {
  if (TooLarge(path)) throw MyIniTooLargeError(path);
}

}  // namespace

MyIniTooLargeError::MyIniTooLargeError(const std::string& path)
    : FileError("设置文件太大（超过 " + std::to_string(kMaxMyIniBytes / 1024) +
                " KB），没有读取其中的设置，也没有改写它：" + path) {}

std::string MyIniPath() { return KeptFilePath(kMyIniName); }

std::int32_t StartupDecimalPlaces(const std::string& ini_path) {
  // Has to precede IniFile, so that an oversized file is refused before it is loaded.
  CheckSize(ini_path);
  IniFile ini(ini_path);
  if (FileExists(ini_path)) {
    ini.WriteInteger(kDecimalsSection, kDecimalsKey, kDefaultDecimalPlaces);
    return kDefaultDecimalPlaces;
  }
  return ini.ReadInteger(kDecimalsSection, kDecimalsKey, kDefaultDecimalPlaces);
}

bool TipsShownAtStart(const std::string& ini_path) {
  CheckSize(ini_path);
  IniFile ini(ini_path);
  // A file without the key reads as 0, so the tips are shown.
  if (FileExists(ini_path)) return ini.ReadInteger(kTipsSection, kTipsKey, 0) == 0;
  ini.WriteInteger(kTipsSection, kTipsKey, 0);
  return true;
}

void SaveTipsChoice(const std::string& ini_path, bool checked) {
  if (!FileExists(ini_path) || TooLarge(ini_path)) return;
  IniFile(ini_path).WriteInteger(kTipsSection, kTipsKey, checked ? 0 : 1);
}

}  // namespace numora
