/*
 * Checks where the program looks for its own files and where it keeps the ones it writes.
 * ProgramFilePath stays in the program folder, while KeptFilePath moves to the user's
 * configuration folder once the program folder cannot be written. The tests steer both through
 * SetProgramFolder and the variables HOME and XDG_CONFIG_HOME, and undo these settings when they
 * end.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ScratchFolder;

// Sets an environment variable for one test and restores it.
class ScopedEnv {
 public:
  // Keeps the pointer to the name and not a copy, so the name must outlive the object; the
  // literals used here do. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, because the text getenv points to may change with the next setenv. An old_
    // left empty means the variable was unset.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ProgramFolderTest : public ::testing::Test {
 protected:
  ~ProgramFolderTest() override { SetProgramFolder(std::nullopt); }
  ScratchFolder scratch_;
};

TEST_F(ProgramFolderTest, TheExecutablesFolderByDefault) {
  const std::string folder = ProgramFolder();
  EXPECT_TRUE(std::filesystem::exists(folder + "/program_folder_test")) << folder;
  EXPECT_EQ(ProgramFilePath("LP.dll"), folder + "/LP.dll");
}

TEST_F(ProgramFolderTest, KeptFilesStayBesideAWritableProgram) {
  SetProgramFolder(scratch_.Path());
  ScopedEnv xdg("XDG_CONFIG_HOME", scratch_.File("config").c_str());
  EXPECT_EQ(KeptFilePath("MyINI"), scratch_.File("MyINI"));
  EXPECT_EQ(ProgramFilePath("dll"), scratch_.File("dll"));
  // Asking for the path must not create the configuration folder when it is not needed.
  EXPECT_FALSE(std::filesystem::exists(scratch_.File("config")));
}

TEST_F(ProgramFolderTest, KeptFilesMoveToTheUserConfigurationWhenTheProgramFolderIsNotWritable) {
  // A folder that does not exist cannot be written to, even by root.
  SetProgramFolder(scratch_.File("read-only-install"));
  const std::string home = scratch_.File("home");
  const struct {
    const char* xdg;  // nullptr: unset
    std::string folder;
  } cases[] = {
      {nullptr, home + "/.config/numora"},
      {"", home + "/.config/numora"},
      {"relative/ignored", home + "/.config/numora"},
      {"/XDG", ""},  // filled below
  };
  // Points HOME into the scratch folder, so the folders created below stay out of the real user's
  // configuration.
  ScopedEnv home_env("HOME", home.c_str());
  // A copy, since the /XDG row gets its folder here: the scratch path is known only at run time.
  for (auto c : cases) {
    std::string xdg_value;
    if (c.xdg && std::string(c.xdg) == "/XDG") {
      xdg_value = scratch_.File("xdg");
      c.folder = xdg_value + "/numora";
    } else if (c.xdg) {
      xdg_value = c.xdg;
    }
    // Inside the loop, so each round restores the variable before the next one sets it.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg ? xdg_value.c_str() : nullptr);
    EXPECT_EQ(KeptFilePath("lzINI"), c.folder + "/lzINI") << (c.xdg ? c.xdg : "(unset)");
    EXPECT_TRUE(std::filesystem::is_directory(c.folder)) << c.folder;  // ready to be written
  }
  // Files shipped with the program are still looked for beside it.
  EXPECT_EQ(ProgramFilePath("tavrix.htm"), scratch_.File("read-only-install/tavrix.htm"));
}

}  // namespace
}  // namespace numora
