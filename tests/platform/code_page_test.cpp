#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

const std::string kGbChinese = "\xd6\xd0\xce\xc4";  // "中文" in GB18030

// Restores the locale's code page after a test pretended another one.
class CodePageTest : public ::testing::Test {
 protected:
  ~CodePageTest() override { SetSystemCodePage(std::nullopt); }
};

TEST_F(CodePageTest, DecodeTakesValidUtf8AsItIsAndEverythingElseAsGb18030) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"plain 1\t2\r\n", "plain 1\t2\r\n"},
      {"中文", "中文"},
      {"\xEF\xBB\xBF中文", "中文"},                  // BOM skipped
      {"\xEF\xBB\xBF", ""},                          // only a BOM
      {kGbChinese, "中文"},                          // Windows-era file
      {"a\t" + kGbChinese + "\r\n", "a\t中文\r\n"},  // mixed with ASCII
      {"\x95\x32\x82\x36", "\xF0\xA0\x80\x80"},      // four-byte GB18030 (U+20000)
      {"\xC0\xAF", "蜡"},                            // an overlong UTF-8 '/' is not UTF-8: GB18030
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << c.text;
}

TEST_F(CodePageTest, TextValidBothWaysIsReadAsItsLikelierEncoding) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"1\t\xC5\xAE\t\xC2\xB7\r\n", "1\t女\t路\r\n"},  // GBK, also UTF-8 "Ů" and "·"
      {"\xC5\xAE", "女"},
      {"温度(°C)\t12\r\n", "温度(°C)\t12\r\n"},  // UTF-8
      {"中文\t数据\r\n", "中文\t数据\r\n"},
      {"\xEF\xBB\xBF\xEC", "锘快"},  // GBK starting with 锘: no byte-order mark
      {"\xEF\xBB\xBF" "\xEF\xBB\xBF" "1", "\xEF\xBB\xBF" "1"},  // a mark, then U+FEFF as text
      {"caf\xE9 cr\xE8me", "café crème"},  // neither: the detector's Latin-1
  };
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << code_page << " " << c.text;
  }
}

TEST_F(CodePageTest, ALeadingZeroWidthNoBreakSpaceSurvivesEitherEncoding) {
  const std::string text = "\xEF\xBB\xBF" "数据";
  SetSystemCodePage("GB18030");
  EXPECT_EQ(EncodeText(text), "\x84\x31\x95\x33\xCA\xFD\xBE\xDD");
  EXPECT_EQ(DecodeText(EncodeText(text)), text);
  SetSystemCodePage("UTF-8");
  EXPECT_EQ(EncodeText(text), "\xEF\xBB\xBF" + text);  // one mark more, which reading takes off
  EXPECT_EQ(DecodeText(EncodeText(text)), text);
}

TEST_F(CodePageTest, EncodeWritesTheSystemCodePageAndNeverLosesChineseToAscii) {
  const struct {
    const char* code_page;
    std::string expected_page;
    std::string bytes;
  } cases[] = {
      {"UTF-8", "UTF-8", "中文"},
      {"GB18030", "GB18030", kGbChinese},
      {"ANSI_X3.4-1968", "UTF-8", "中文"},  // C locale: ASCII would turn the text into '?'
      {"no-such-charset", "UTF-8", "中文"},
      {"ISO-8859-1", "ISO-8859-1", "中文"},  // cannot hold it: stays UTF-8 instead of "??"
  };
  for (const auto& c : cases) {
    SetSystemCodePage(c.code_page);
    EXPECT_EQ(SystemCodePage(), c.expected_page) << c.code_page;
    EXPECT_EQ(EncodeText("中文"), c.bytes) << c.code_page;
  }
  SetSystemCodePage("ISO-8859-1");
  EXPECT_EQ(EncodeText("caf\xC3\xA9"), "caf\xE9");  // a text the code page holds is encoded
}

TEST_F(CodePageTest, GbkByteCountCountsTwoBytesPerChineseCharacter) {
  const struct {
    std::string text;
    int bytes;
  } cases[] = {{"", 0}, {"abc", 3}, {"中文", 4}, {"a中", 3}, {"，", 2}, {"\xF0\xA0\x80\x80", 4}};
  for (const auto& c : cases) EXPECT_EQ(GbkByteCount(c.text), c.bytes) << c.text;
}

TEST_F(CodePageTest, TextFilesRoundTripInTheSystemCodePage) {
  ScratchFolder dir;
  const std::string path = dir.File("t.txt");
  SetSystemCodePage("GB18030");
  WriteTextFile(path, "中文\r\n");
  EXPECT_EQ(ReadBytes(path), kGbChinese + "\r\n");
  EXPECT_EQ(ReadTextFile(path), "中文\r\n");

  SetSystemCodePage("UTF-8");
  WriteTextFile(path, "x");  // replaces, not appends
  EXPECT_EQ(ReadBytes(path), "x");
}

TEST_F(CodePageTest, FilesThatCannotBeOpenedOrCreatedRaiseFileError) {
  ScratchFolder dir;
  const std::string missing = dir.File("missing.txt");
  try {
    ReadTextFile(missing);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + missing + "\". No such file or directory");
  }
  EXPECT_THROW(WriteTextFile(dir.File("no/such/folder.txt"), "x"), FileError);
  EXPECT_THROW(WriteTextFile(dir.Path(), "x"), FileError);  // a folder
  WriteBytes(dir.File("keep.txt"), "kept");
  EXPECT_EQ(ReadTextFile(dir.File("keep.txt")), "kept");
}

}  // namespace
}  // namespace numora
