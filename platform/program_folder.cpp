/*
 * Works out which folder the program's files lie in and joins file names to it. The folder is the
 * override if one is set, otherwise it comes from the link to the running executable. KeptFilePath
 * tests that folder on each call and turns to the configuration folder when it cannot be written.
 * One mutex guards the override.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace numora {

namespace {

std::mutex g_mutex;
std::optional<std::string> g_folder_override;

std::string ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string ConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative value is ignored, as its meaning would change with the working directory.
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = JoinPath(home && *home ? home : "/tmp", ".config");
  }
  return JoinPath(base, "numora");
}

}  // namespace

std::string ProgramFolder() {
  std::lock_guard lock(g_mutex);
  if (g_folder_override) return *g_folder_override;
  // Looked up on the first call without an override, then kept, so the link is read once.
  static const std::string folder = ExecutableFolder();
  return folder;
}

std::string ProgramFilePath(std::string_view name) { return JoinPath(ProgramFolder(), name); }

std::string KeptFilePath(std::string_view name) {
  const std::string folder = ProgramFolder();
  if (::access(folder.c_str(), W_OK) == 0) return JoinPath(folder, name);
  const std::string config = ConfigFolder();
  std::error_code ec;
  std::filesystem::create_directories(config, ec);  // a failure shows when the file is written
  return JoinPath(config, name);
}

void SetProgramFolder(std::optional<std::string> folder) {
  std::lock_guard lock(g_mutex);
  g_folder_override = std::move(folder);
}

}  // namespace numora
