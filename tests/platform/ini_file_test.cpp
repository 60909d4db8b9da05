/*
 * Runs IniFile against real files in a scratch folder: a test lays down raw bytes, calls the
 * object and compares either the value read or the whole file byte for byte. Comparing bytes is
 * what shows that comments, line ends and the order of lines survive a write. Results also depend
 * on two settings made outside the object, the system code page and the simulated disk space; the
 * fixture resets the first, and the one test that uses the second lifts it itself.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// Googletest builds a new fixture for each test, so each starts with an empty folder. The
// destructor takes the code page back to nullopt, so the GB18030 chosen in one test cannot reach
// the next.
class IniFileTest : public ::testing::Test {
 protected:
  IniFileTest() { SetSystemCodePage("UTF-8"); }
  ~IniFileTest() override { SetSystemCodePage(std::nullopt); }

  ScratchFolder dir_;
  // Built from dir_, so it must stay declared below it: members are initialised in the order of
  // their declaration.
  std::string path_ = dir_.File("MyINI");
};

TEST_F(IniFileTest, ChineseNamesAreWrittenAsTheyAreAndReadBack) {
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("日积月累", "显示", 7), 7);  // no file yet
  ini.WriteInteger("日积月累", "显示", 0);
  EXPECT_EQ(ReadBytes(path_), "[日积月累]\r\n显示=0\r\n");
  // The default is 7 and the stored value 0, so a stored zero cannot pass for a missing entry.
  EXPECT_EQ(ini.ReadInteger("日积月累", "显示", 7), 0);
  EXPECT_EQ(IniFile(path_).ReadString("日积月累", "显示", ""), "0");  // another object sees it
}

TEST_F(IniFileTest, LookupIgnoresCaseAndBlanksAroundNames) {
  WriteBytes(path_, "[Options]\nDecimals = 4\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "decimals", -1), 4);
  EXPECT_EQ(ini.ReadInteger(" options ", "DECIMALS", -1), 4);
  ini.WriteInteger("oPtIoNs", "DECIMALS", 6);  // rewrites the existing line, keeps its spelling
  // The blanks around the equals sign go with the rewrite, but the lines keep their bare \n; the
  // \r\n of the first test is for a file created anew.
  EXPECT_EQ(ReadBytes(path_), "[Options]\nDecimals=6\n");
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLineOfTheFile) {
  const std::string before =
      "; settings\r\n"
      "[a]\r\n"
      "x=1\r\n"
      "note without equals\r\n"
      "y=2\r\n"
      "\r\n"
      "; about b\r\n"
      "[b]\r\n"
      "z=3\r\n";
  WriteBytes(path_, before);
  IniFile ini(path_);

  ini.WriteString("a", "y", "20");
  ini.WriteString("a", "new", "n");  // after the section's last entry, above the blank line
  // The insertion above pushed [b] down by one line, so this write has to find z where it now
  // stands.
  ini.WriteString("b", "z", "30");
  ini.WriteString("c", "w", "中文 值");  // a new section at the end
  EXPECT_EQ(ReadBytes(path_),
            "; settings\r\n"
            "[a]\r\n"
            "x=1\r\n"
            "note without equals\r\n"
            "y=20\r\n"
            "new=n\r\n"
            "\r\n"
            "; about b\r\n"
            "[b]\r\n"
            "z=30\r\n"
            "[c]\r\n"
            "w=中文 值\r\n");
}

TEST_F(IniFileTest, ANewKeyInAnEmptySectionAndAFileWithoutFinalLineBreak) {
  WriteBytes(path_, "[empty]\n[last]\nk=v");
  IniFile ini(path_);
  ini.WriteString("empty", "a", "1");
  // The last line has no line break, so one must be added before the new key; otherwise the file
  // would end in k=vk2=v2.
  ini.WriteString("last", "k2", "v2");
  EXPECT_EQ(ReadBytes(path_), "[empty]\na=1\n[last]\nk=v\nk2=v2\n");
}

TEST_F(IniFileTest, ReadStringTrimsBlanksAndOnePairOfQuotes) {
  WriteBytes(path_,
             "[s]\n"
             "plain=  text with blanks  \n"
             "dq=\" quoted \"\n"
             "sq='x'\n"
             "half=\"open\n"
             "eq=a=b\n"
             "empty=\n"
             "[s2]\n"
             "plain=other\n");
  IniFile ini(path_);
  // Blanks are trimmed before the quotes, so those inside the quotes of dq survive. A lone opening
  // quote is kept as text, the split is at the first equals sign (eq gives a=b), and an entry with
  // nothing after the sign gives "" and not the default.
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"plain", "text with blanks"},
               {"dq", " quoted "},
               {"sq", "x"},
               {"half", "\"open"},
               {"eq", "a=b"},
               {"empty", ""},
               {"none", "default"}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadString("s", c.key, "default"), c.value) << c.key;
  // The key plain exists in both sections of the file, so getting the default shows that a missing
  // section is not made up for by another one.
  EXPECT_EQ(ini.ReadString("missing", "plain", "d"), "d");
}

TEST_F(IniFileTest, ReadIntegerTakesDecimalOrHexAndFallsBackToTheDefault) {
  // Hex is taken as a 32-bit pattern, so 0XffFFffFF is -1, while 0x100000000 needs a 33rd bit and
  // gives the default. Decimal stops at INT_MAX: 2147483648 is one too many. Trailing characters
  // spoil the whole number instead of ending it.
  const struct {
    const char* text;
    int value;
  } cases[] = {{"12", 12},         {" -7 ", -7},       {"+3", 3},
               {"0x1F", 31},       {"0XffFFffFF", -1}, {"2147483647", INT_MAX},
               {"2147483648", 99}, {"abc", 99},        {"12abc", 99},
               {"1.5", 99},        {"", 99},           {"0x", 99},
               {"0x1G", 99},       {"0x100000000", 99}};
  IniFile ini(path_);
  for (const auto& c : cases) {
    ini.WriteString("n", "v", c.text);
    EXPECT_EQ(ini.ReadInteger("n", "v", 99), c.value) << c.text;
  }
  EXPECT_EQ(ini.ReadInteger("n", "missing", 5), 5);
}

TEST_F(IniFileTest, AWindowsEraFileInGb18030IsReadAndRewrittenInTheSystemCodePage) {
  WriteBytes(path_, "[\xc8\xd5\xbb\xfd\xd4\xc2\xc0\xdb]\r\n\xcf\xd4\xca\xbe=1\r\n");  // [日积月累] 显示=1
  IniFile ini(path_);
  // The code page is UTF-8 here and these bytes are not valid UTF-8, so the reader has to
  // recognise the other encoding by itself.
  EXPECT_EQ(ini.ReadInteger("日积月累", "显示", 0), 1);
  // The write converts the whole file, the section header included; a file with two encodings
  // mixed could not be read back.
  ini.WriteInteger("日积月累", "显示", 0);
  EXPECT_EQ(ReadBytes(path_), "[日积月累]\r\n显示=0\r\n");

  SetSystemCodePage("GB18030");
  // The same object now reads the UTF-8 file it left behind and writes GB18030, which gives back
  // the starting bytes exactly.
  ini.WriteInteger("日积月累", "显示", 1);
  EXPECT_EQ(ReadBytes(path_), "[\xc8\xd5\xbb\xfd\xd4\xc2\xc0\xdb]\r\n\xcf\xd4\xca\xbe=1\r\n");
}

TEST_F(IniFileTest, SectionsKeysAndTheirRemoval) {
  WriteBytes(path_, "[例1]\ns1=标题\ns2=3\ns3=提示\n[例2]\ns1=b\n[EX]\n[ex]\nk=dup\n");
  IniFile ini(path_);
  // [EX] and [ex] are one section to the lookups, listed once in the spelling that comes first.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"例1", "例2", "EX"}));
  EXPECT_EQ(ini.ReadSection("例1"), (std::vector<std::string>{"s1", "s2", "s3"}));
  EXPECT_TRUE(ini.SectionExists("例2"));
  EXPECT_TRUE(ini.ValueExists("例1", "S3"));
  EXPECT_FALSE(ini.ValueExists("例2", "s2"));
  EXPECT_FALSE(ini.SectionExists("例3"));

  ini.DeleteKey("例1", "s2");
  ini.EraseSection("例2");
  // Both spellings are still in the file: equal names are merged when listing, not on disk.
  EXPECT_EQ(ReadBytes(path_), "[例1]\ns1=标题\ns3=提示\n[EX]\n[ex]\nk=dup\n");
}

TEST_F(IniFileTest, OneKeyOfEverySectionAtOnceIsWhatTheLookupsSee) {
  // The first of equally named sections counts, with its own entries only.
  WriteBytes(path_, "; note\n[例1]\ns1=标题\nS1=later\ns2=\"3\"\n[EX]\nk=first\n[例2]\ns1=b\n[ex]\nk=dup\nz=1\n");
  const IniFile ini(path_);
  // The expected list comes from single lookups, so the two ways of reading must agree. The key z
  // stands only in the second [ex], so it must give the default everywhere.
  for (const char* key : {"s1", "s2", "k", "z", "missing"}) {
    std::vector<std::string> one_by_one;
    for (const std::string& section : ini.ReadSections()) one_by_one.push_back(ini.ReadString(section, key, "-"));
    EXPECT_EQ(ini.ReadKeyOfEachSection(key, "-"), one_by_one) << key;
  }
  // Fixed values, in case both ways were wrong alike: S1 finds the first s1 and not S1=later, EX
  // has no such key and gives "", and 例2 gives b.
  EXPECT_EQ(ini.ReadKeyOfEachSection("S1", ""), (std::vector<std::string>{"标题", "", "b"}));
  EXPECT_TRUE(IniFile(dir_.File("none")).ReadKeyOfEachSection("s1", "").empty());

  // Several keys at once: each as the lookups see it, beside the name.
  const std::vector<std::string> keys = {"s1", "s2", "k", "z", "missing"};
  const std::vector<IniFile::SectionValues> all = ini.ReadKeysOfEachSection(keys, "-");
  // An assertion that ends the test, because the loop below indexes both lists by the same i.
  ASSERT_EQ(all.size(), ini.ReadSections().size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].name, ini.ReadSections()[i]);
    for (std::size_t k = 0; k < keys.size(); ++k)
      EXPECT_EQ(all[i].values[k], ini.ReadString(all[i].name, keys[k], "-")) << all[i].name << " " << keys[k];
  }
  EXPECT_TRUE(SameIniName(" Ex ", "eX"));
  EXPECT_FALSE(SameIniName("例1", "例2"));
}

TEST_F(IniFileTest, AValueCannotBreakIntoNewLines) {
  IniFile ini(path_);
  ini.WriteString("s", "k", "a\r\n[evil]\nx=1");
  EXPECT_FALSE(ini.SectionExists("evil"));
  // Each line break character becomes one blank: \r\n leaves two before [evil], the single \n one
  // before x=1.
  EXPECT_EQ(ini.ReadString("s", "k", ""), "a  [evil] x=1");
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaisesFileError) {
  IniFile ini(dir_.File("no/such/folder/MyINI"));
  // Reading treats a missing folder like a missing file and gives the default; only the write
  // throws.
  EXPECT_EQ(ini.ReadInteger("s", "k", 3), 3);
  EXPECT_THROW(ini.WriteInteger("s", "k", 1), FileError);
}

TEST_F(IniFileTest, AFullDiskKeepsThePreviousFile) {
  WriteBytes(path_, "[日积月累]\r\n显示=1\r\n");
  IniFile ini(path_);
  SetDiskSpaceForTests(10);
  try {
    ini.WriteInteger("小数位数设置", "小数位数", 4);
    // ADD_FAILURE lets the test run on to lift the disk limit below; FAIL would return at once and
    // leave it set for later tests.
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Write error on file \"" + path_ + "\". No space left on device");
  }
  SetDiskSpaceForTests(std::nullopt);
  EXPECT_EQ(ReadBytes(path_), "[日积月累]\r\n显示=1\r\n");
  // One entry in the folder means that the failed write left no temporary file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace numora
