#include "core/rtf_text.h"

#include <gtest/gtest.h>

namespace numora {
namespace {

TEST(RtfTextTest, RecognisesRichText) {
  EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi hello}"));
  EXPECT_TRUE(LooksLikeRtf("\xEF\xBB\xBF\r\n {\\rtf1}"));
  EXPECT_FALSE(LooksLikeRtf("rtf1 plain text"));
  EXPECT_FALSE(LooksLikeRtf("{\\rt"));
  EXPECT_FALSE(LooksLikeRtf(""));
}

TEST(RtfTextTest, TextOfADocument) {
  // What a word processor writes: tables of fonts and colours, a generator
  // note, formatting, GBK bytes, Unicode escapes with their replacements.
  const char* rtf =
      "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \r\n"
      "\\pard\\f0\\fs20\\'bc\\'c6\\'cb\\'e3\\'bd\\'e1\\'b9\\'fb\\par\r\n"
      "\\b bold\\b0  and \\{braces\\} and a back\\\\slash\\par\r\n"
      "col1\\tab col2\\line next\\par\r\n"
      "\\u30697?\\u38453?\\par\r\n"
      "}";
  EXPECT_EQ(RtfToText(rtf), "计算结果\nbold and {braces} and a back\\slash\ncol1\tcol2\nnext\n矩阵");
}

TEST(RtfTextTest, CodePagesAndOddInput) {
  const struct {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1252 caf\\'e9\\par}", "café"},
      {"{\\rtf1 \\uc2\\u-3913??x}", "\xEF\x82\xB7x"},    // negative: 65536 - 3913
      {"{\\rtf1 \\u55357?\\u56832? smile}", "😀 smile"},  // a surrogate pair
      {"{\\rtf1 a\\par\\par b}", "a\n\nb"},
      {"{\\rtf1 {\\*\\unknown skipped {nested}} kept}", " kept"},
      {"{\\rtf1 unclosed {group", "unclosed group"},
      {"{\\rtf1 trailing\\", "trailing"},
      {"{\\rtf1 bad\\'zz hex}", "badzz hex"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(RtfToText(c.rtf), c.text);
  }
}

}  // namespace
}  // namespace numora
