#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QStringEncoder>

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

// UTF-8 texts whose only non-ASCII characters are signs: each is valid GBK
// too ("°" is GBK "掳"), and the signs' common company decides.
const char* const kSignTexts[] = {
    "T(°C)\t25\r\n", "25°C", "±0.5", "1µg", "x²", "m³", "a·b", "Café", "Müller", "α=0.05", "R=5Ω", "£5",
    "¥100", "§3", "½ cup", "3×4", "6÷2", "5 €", "1–2", "a—b", "etc…", "5‰", "x≤1", "y≥2", "a→b", "Numora™",
    "Temperatur\t25 °C\r\nDruck\t1,5 µbar\r\n", "café crème brûlée", "naïve façade", "β=1.2\tσ²=0.3\r\n",
    "Ångström", "Straße 5", "price\t12 £\r\n", "1\xC2\xA0" "000 m", "x\t1\r\n" "Δx\t0.5\r\n" "μm\t2\r\n",
    // a sign ending a number cell: valid GBK too ("45掳"), read as the sign
    "angle\t45°\r\n", "400005°\t400005°\r\n", "5²", "2³\t8\r\n", "1.5µ", "x\t3½\r\n", "-40°\t-40°",
};

// Chinese texts: sentences, the program's own captions, and short words
// whose GBK bytes are also valid UTF-8 (位 is UTF-8 "λ", 掳 "°", 女 "Ů",
// 全选 "ȫѡ", 系统 "ϵͳ", 路 "·", 未 "δ").
const char* const kChineseTexts[] = {
    "呵呵！你还没选择数据呢，请先用鼠标选择数据后再计算吧。",
    "若按升序排序则按是，按否则降序排序",
    "姓名\t成绩\r\n张三\t90\r\n李四\t85\r\n",
    "数据处理\t列数据排序\t数据顺排序\r\n",
    "基本参数计算", "计算记事本", "温度\t压力\r\n25\t1.5\r\n",
    "位", "0位", "10位", "掳", "女", "全选", "系统", "钮", "确", "始", "值", "圆", "路", "未", "没", "每",
    "位\t未\r\n", "1\t女\t路\r\n", "小数位数\t4\r\n",
};

std::string Gbk(std::string_view utf8) {
  QStringEncoder gb("GB18030");
  const QByteArray bytes = gb.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

TEST_F(CodePageTest, SignsInUtf8AndChineseInGbkAreEachReadAsWhatTheyAre) {
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    for (const char* text : kSignTexts) EXPECT_EQ(DecodeText(text), text) << code_page;
    for (const char* text : kChineseTexts) EXPECT_EQ(DecodeText(Gbk(text)), text) << code_page;
  }
  // Where both readings are as plausible, a sign alone in a cell against a
  // hanzi alone in a cell, the Chinese reading is taken: "°" is "掳".
  EXPECT_EQ(DecodeText("\xC2\xB0\t1\r\n"), "掳\t1\r\n");
}

TEST_F(CodePageTest, EveryTextWrittenReadsBackAsItWas) {
  // In both code pages; a text the guess would take for the other encoding
  // gets a byte-order mark (UTF-8) or is written as UTF-8 (GB18030), and
  // nothing else does.
  std::vector<std::string> texts(std::begin(kSignTexts), std::end(kSignTexts));
  texts.insert(texts.end(), std::begin(kChineseTexts), std::end(kChineseTexts));
  for (const char* ambiguous : {"°", "°\t1\r\n", "Ω", "½", "10λ", "Ů", "λ\tδ\r\n", "ȫѡ", "T(掳C)", "1碌g"})
    texts.push_back(ambiguous);
  for (const char* code_page : {"UTF-8", "GB18030"}) {
    SetSystemCodePage(code_page);
    for (const std::string& text : texts) {
      const std::string bytes = EncodeText(text);
      EXPECT_EQ(DecodeText(bytes), text) << code_page;
      if (std::string_view(code_page) == "UTF-8") {
        EXPECT_EQ(bytes.starts_with(kUtf8Bom), bytes != text) << text;
      }
    }
  }
  SetSystemCodePage("UTF-8");
  EXPECT_EQ(EncodeText("T(°C)\t25\r\n"), "T(°C)\t25\r\n");  // no mark where none is needed
  EXPECT_EQ(EncodeText("°\t1\r\n"), "\xEF\xBB\xBF°\t1\r\n");
  SetSystemCodePage("GB18030");
  EXPECT_EQ(EncodeText("位"), Gbk("位"));
  EXPECT_EQ(EncodeText("T(掳C)"), "T(掳C)");  // its GB18030 bytes are UTF-8 "T(°C)": kept as UTF-8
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

// What is not a regular file is refused at once: a FIFO without a writer is
// not waited for, a device is not read until memory runs out.
TEST_F(CodePageTest, OnlyRegularFilesAreRead) {
  ScratchFolder dir;
  const std::string fifo = dir.File("MyINI");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    try {
      ReadTextFile(path);
      ADD_FAILURE() << path << " read";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\". Not a regular file");
    }
  }
}

}  // namespace
}  // namespace numora
