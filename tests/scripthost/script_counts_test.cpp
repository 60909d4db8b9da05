/*
 * Checks the counting of lines and characters, the message built from the counts, and the texts of
 * compile errors, by direct calls without a window.
 */
#include "scripthost/script_counts.h"

#include <gtest/gtest.h>

#include "outside/engine/compile_error_codes.h"
#include "scripthost/compile_errors.h"

namespace numora {
namespace {

TEST(ScriptCountsTest, LinesAndCharactersWithoutBreaks) {
  // LF, CR and CR LF each end one line and count as no character; text after the last break is one
  // more line. So u"a\r\nb" gives 2 and 2.
  const struct {
    std::u16string text;
    int lines;
    int characters;
  } cases[] = {
      {u"", 0, 0},           {u"abc", 1, 3},  {u"abc\n", 1, 3},  {u"a\nb", 2, 2},
      {u"a\r\nb\r\n", 2, 2}, {u"\n\n", 2, 0}, {u"中文\n", 1, 2}, {u"a\rb", 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountLines(c.text), c.lines) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(CountCharacters(c.text), c.characters);
  }
}

TEST(ScriptCountsTest, Messages) {
  EXPECT_EQ(CountsMessage(u"abc", 0, 0), "总行数：1  字符总数：3");
  // The two numbers are start and length, not start and end.
  EXPECT_EQ(CountsMessage(u"abc\ndef", 2, 3), "开始字符数：2  所选字符数：3");
}

TEST(CompileErrorTextTest, KnownCodesOnly) {
  EXPECT_EQ(CompileErrorText(tavrix::kCompileRecursiveModule), u"递归调用指定的模块!");
  EXPECT_EQ(CompileErrorText(tavrix::kCompileOpenString), u"字符串无效，即\"...\"不匹配!");
  EXPECT_EQ(CompileErrorText(tavrix::kCompileTooLong), u"源代码太长或字符串太多!");
  for (int code : {-8, -1, 0, 40}) EXPECT_TRUE(CompileErrorText(code).empty()) << code;
}

}  // namespace
}  // namespace numora
