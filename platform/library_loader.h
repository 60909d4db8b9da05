// The one shared-library loader: dlopen by absolute path only (never through
// the library search path), dlsym, dlclose. Libraries keep their Windows-era
// file names, spelt in several cases by the program, so a name is looked up
// case-insensitively inside its folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace numora {

// True for a plain file name: not empty, no '/' or '\\', not "." or "..",
// and no ".." anywhere in it.
bool IsPlainFileName(std::string_view name);

// The path of the entry of `folder` whose name equals `name` without regard
// to ASCII case (an exact match wins over other spellings); nullopt when
// there is none or when `name` is not a plain file name.
std::optional<std::string> FindInFolder(const std::string& folder, std::string_view name);

// A loaded library; closes it when destroyed. Movable, not copyable.
class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Loads the library at an absolute path; `global` makes its symbols
  // available to libraries loaded later. On failure returns false and Error()
  // tells why (the loader's text, or that the path is not absolute).
  bool Load(const std::string& absolute_path, bool global = false);
  // Looks `name` up in the folder (FindInFolder) and loads it.
  bool LoadFromFolder(const std::string& folder, std::string_view name, bool global = false);

  bool IsLoaded() const { return handle_ != nullptr; }
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

  // Address of an exported symbol; nullptr (and Error() set) when missing.
  void* Symbol(const char* name);
  template <typename Fn>
  Fn Function(const char* name) {
    return reinterpret_cast<Fn>(Symbol(name));
  }

  // Closes the library (nothing when not loaded); false when dlclose failed.
  bool Close();

 private:
  void* handle_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace numora
