#pragma once

// A program folder of the test's own: a fresh folder under the temporary
// folder, named after the running test, holding an empty LP.dll (so start-up
// asks nothing about it) and the MyINI text when one is given; the program
// folder for as long as it lives, removed with all it holds afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/program_folder.h"

namespace numora {

class TestProgramFolder {
 public:
  explicit TestProgramFolder(std::string_view prefix, std::optional<std::string_view> my_ini = std::nullopt)
      : path_(std::filesystem::temp_directory_path() /
              (std::string(prefix) + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
               std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::ofstream(path_ / "LP.dll") << "";
    if (my_ini) std::ofstream(path_ / "MyINI") << *my_ini;
    SetProgramFolder(path_.string());
  }
  ~TestProgramFolder() {
    SetProgramFolder(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestProgramFolder(const TestProgramFolder&) = delete;
  TestProgramFolder& operator=(const TestProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace numora
