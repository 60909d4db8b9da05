#include "core/startup_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "platform/ini_file.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

class MyIniTest : public ::testing::Test {
 protected:
  MyIniTest() {
    dir_ = fs::temp_directory_path() /
           ("numora_myini_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / kMyIniName).string();
  }
  ~MyIniTest() override { fs::remove_all(dir_); }

  void Write(const std::string& text) { std::ofstream(path_) << text; }
  int Read(const char* section, const char* key) const {
    return IniFile(path_).ReadInteger(section, key, -99);
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(MyIniTest, FirstStartWithoutFile) {
  EXPECT_EQ(StartupDecimalPlaces(path_), 4);
  EXPECT_FALSE(fs::exists(path_));  // creation does not write the file
  EXPECT_TRUE(TipsShownAtStart(path_));
  ASSERT_TRUE(fs::exists(path_));  // the first show does
  EXPECT_EQ(Read(kTipsSection, kTipsKey), 0);
  // The next start reads the file it wrote and shows the tips again.
  EXPECT_TRUE(TipsShownAtStart(path_));
}

TEST_F(MyIniTest, StoredDecimalsAreResetToFour) {
  Write("[小数位数设置]\r\n小数位数=7\r\n[日积月累]\r\n显示=0\r\n");
  EXPECT_EQ(StartupDecimalPlaces(path_), 4);
  EXPECT_EQ(Read(kDecimalsSection, kDecimalsKey), 4);
  EXPECT_EQ(Read(kTipsSection, kTipsKey), 0);
}

TEST_F(MyIniTest, TipsKeyDecidesAndTheCheckBoxWritesItBack) {
  const struct {
    const char* content;
    bool shown;
  } cases[] = {
      {"[日积月累]\n显示=1\n", false},
      {"[日积月累]\n显示=0\n", true},
      {"[other]\nx=1\n", true},         // missing key reads 0
      {"[日积月累]\n显示=2\n", false},  // anything but 0 hides the tips
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    Write(c.content);
    EXPECT_EQ(TipsShownAtStart(path_), c.shown);
  }

  Write("[日积月累]\n显示=0\n");
  SaveTipsChoice(path_, false);
  EXPECT_EQ(Read(kTipsSection, kTipsKey), 1);
  EXPECT_FALSE(TipsShownAtStart(path_));
  SaveTipsChoice(path_, true);
  EXPECT_EQ(Read(kTipsSection, kTipsKey), 0);

  // Without the file the check box writes nothing.
  fs::remove(path_);
  SaveTipsChoice(path_, false);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(MyIniTest, FileBeyondTheCapIsNeitherReadNorWritten) {
  // 20 MB of settings-like lines, the tips key set to "do not show".
  std::string text = "[日积月累]\r\n显示=1\r\n";
  while (text.size() <= 20u << 20) text += "[s]\r\nk=1\r\n\r\n";
  Write(text);
  const auto size = fs::file_size(path_);
  const std::string message = "设置文件太大（超过 64 KB），没有读取其中的设置，也没有改写它：" + path_;
  try {
    StartupDecimalPlaces(path_);
    FAIL() << "read";
  } catch (const MyIniTooLargeError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
  EXPECT_THROW(TipsShownAtStart(path_), MyIniTooLargeError);
  SaveTipsChoice(path_, true);
  EXPECT_EQ(fs::file_size(path_), size);

  // At the cap it is still read.
  text = "[日积月累]\r\n显示=1\r\n";
  text.resize(kMaxMyIniBytes, ';');
  Write(text);
  EXPECT_FALSE(TipsShownAtStart(path_));
}

// A MyINI that is a FIFO (or anything but a regular file) does not hold up
// start-up: it is refused with the file error, which start-up reports.
TEST_F(MyIniTest, AFifoIsRefusedNotWaitedFor) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  EXPECT_THROW(TipsShownAtStart(path_), FileError);
  EXPECT_THROW(StartupDecimalPlaces(path_), FileError);
}

}  // namespace
}  // namespace numora
