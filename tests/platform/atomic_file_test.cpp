// The one way files are written: whole or not at all.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

class AtomicFileTest : public ::testing::Test {
 protected:
  // The pretended disk space is set through a free function and would outlast the fixture, so it
  // is lifted here even when a test returns early on a failed assertion.
  ~AtomicFileTest() override { SetDiskSpaceForTests(std::nullopt); }
  // Only the file itself in the folder: no temporary file left behind.
  void ExpectOnlyFile(const std::string& name) {
    // The whole listing is compared, so a missing file fails as well as an extra one.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{name});
  }
  ScratchFolder dir_;
};

TEST_F(AtomicFileTest, AFullDiskKeepsThePreviousFileAndSaysSo) {
  const std::string path = dir_.File("MyINI");
  WriteBytes(path, "[日积月累]\r\n显示=1\r\n");
  for (const bool in_pieces : {false, true}) {
    SetDiskSpaceForTests(100);
    const std::string big(1000, 'x');
    try {
      if (in_pieces) {
        AtomicFileWriter writer(path);
        // The first 60 bytes fit the 100 allowed and the remaining 940 do not, so the failure
        // comes when part of the new text has already been handed over.
        writer.Write(big.substr(0, 60));
        writer.Write(big.substr(60));
        writer.Commit();
      } else {
        WriteFileAtomically(path, big);
      }
      FAIL() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "Write error on file \"" + path + "\". No space left on device");
    }
    EXPECT_EQ(ReadBytes(path), "[日积月累]\r\n显示=1\r\n");
    ExpectOnlyFile("MyINI");
  }
  // With the limit lifted the same path takes a new text, so a failed attempt must leave nothing
  // behind that blocks the next.
  SetDiskSpaceForTests(std::nullopt);
  WriteFileAtomically(path, "new");
  EXPECT_EQ(ReadBytes(path), "new");
  ExpectOnlyFile("MyINI");
}

TEST_F(AtomicFileTest, AProgramKilledWhileWritingLeavesThePreviousFile) {
  const std::string path = dir_.File("script.txt");
  WriteBytes(path, "previous");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFileWriter writer(path);
    // The megabyte is written but not committed, and _exit runs no destructors, so the writer
    // cannot tidy up.
    writer.Write(std::string(1 << 20, 'y'));
    ::_exit(0);  // as if killed: no commit, no clean-up
  }
  int status = 0;
  // The parent waits for the child to end before reading, otherwise it could look at the file
  // before the writing had begun.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(ReadBytes(path), "previous");
}

TEST_F(AtomicFileTest, ReplacesKeepingPermissionsAndLinks) {
  const std::string path = dir_.File("t.txt");
  WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(path, dir_.File("link.txt"));
  // Renaming a new file onto the link's own path would turn the link into a regular file; the
  // target has to be replaced instead.
  WriteFileAtomically(dir_.File("link.txt"), "through the link");
  EXPECT_TRUE(fs::is_symlink(dir_.File("link.txt")));
  EXPECT_EQ(ReadBytes(path), "through the link");
  // A replacement file starts with a mode of its own, so the old one, 0640 here, must be carried
  // over.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A real full disk where the test may mount one (a small tmpfs, as root).
TEST_F(AtomicFileTest, ARealFullDiskKeepsThePreviousFile) {
  const std::string mount_point = dir_.File("small");
  fs::create_directory(mount_point);
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const std::string path = mount_point + "/MyINI";
  WriteBytes(path, "[小数位数设置]\r\n小数位数=4\r\n");
  try {
    // One megabyte cannot fit in 64 KiB, so here the error comes from the system and not from the
    // pretended limit.
    WriteFileAtomically(path, std::string(1 << 20, 'z'));
    // This failure does not return from the test, so the unmount at the end is still reached.
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Write error on file \"" + path + "\". No space left on device");
  }
  EXPECT_EQ(ReadBytes(path), "[小数位数设置]\r\n小数位数=4\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(mount_point), fs::directory_iterator()), 1);
  ::umount(mount_point.c_str());
}

}  // namespace
}  // namespace numora
