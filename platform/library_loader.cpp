/*
 * Finds a library in a folder by a name in any ASCII case and holds its dlopen handle for as long
 * as the object owns it. LoadFromFolder checks the name, resolves it through FindInFolder and
 * hands the path to Load, which refuses relative paths, so the folder must be absolute as well.
 * Loading closes the previous library first, and a failed load leaves its text in error_ and the
 * handle null.
 */
#include "platform/library_loader.h"

#include <dirent.h>
#include <dlfcn.h>

#include <memory>

namespace numora {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// dlerror gives null when no error is pending and clears its text once asked, so it is called once
// and the result kept.
std::string LastLoaderError(const char* fallback) {
  const char* e = dlerror();
  return e ? e : fallback;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  // Two dots in a row are refused anywhere, so "a..b.so" fails as well as "..".
  return name.find("..") == std::string_view::npos;
}

std::optional<std::string> FindInFolder(const std::string& folder, std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name == name) {
      found = std::string(entry_name);
      break;
    }
    // The first other spelling in directory order; an exact match still wins.
    if (!found && SameIgnoringCase(entry_name, name)) found = std::string(entry_name);
  }
  if (!found) return std::nullopt;
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path + *found;
}

SharedLibrary::~SharedLibrary() { Close(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_)), error_(std::move(other.error_)) {
  // Without this the moved-from object's destructor would close the library now owned here.
  other.handle_ = nullptr;
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
    other.handle_ = nullptr;
  }
  return *this;
}

bool SharedLibrary::Load(const std::string& absolute_path, bool global) {
  Close();
  error_.clear();
  path_ = absolute_path;
  if (absolute_path.empty() || absolute_path.front() != '/') {
    error_ = absolute_path + ": not an absolute path";
    return false;
  }
  dlerror();
  handle_ = dlopen(absolute_path.c_str(), RTLD_NOW | (global ? RTLD_GLOBAL : RTLD_LOCAL));
  if (!handle_) {
    error_ = LastLoaderError("cannot load library");
    return false;
  }
  return true;
}

bool SharedLibrary::LoadFromFolder(const std::string& folder, std::string_view name, bool global) {
  // Runs before the checks, so even a refused name unloads the old library; a dlclose error set
  // here is replaced by what follows.
  Close();
  if (!IsPlainFileName(name)) {
    path_ = std::string(name);
    error_ = std::string(name) + ": not a plain file name";
    return false;
  }
  const auto path = FindInFolder(folder, name);
  if (!path) {
    path_ = folder + "/" + std::string(name);
    error_ = path_ + ": no such file";
    return false;
  }
  return Load(*path, global);
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) {
    error_ = "library not loaded";
    return nullptr;
  }
  // Drops any older loader error, so the text read below belongs to this dlsym.
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address) error_ = LastLoaderError("symbol not found");
  return address;
}

bool SharedLibrary::Close() {
  if (!handle_) return true;
  void* h = handle_;
  // Cleared before dlclose, so a failed close is not tried again by the destructor.
  handle_ = nullptr;
  if (dlclose(h) != 0) {
    error_ = LastLoaderError("cannot unload library");
    return false;
  }
  return true;
}

}  // namespace numora
