#include "core/rtf_text.h"

#include <gtest/gtest.h>

#include <string>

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
      // Without \ansicpg the document's code page is Windows-1252.
      {"{\\rtf1\\ansi caf\\'e9}", "café"},
      {"{\\rtf1 \\'b0 \\'b5 \\'a9}", "° µ ©"},
      // A font of character set 0 reads its bytes as Windows-1252 in a GBK
      // document; one of set 134 as GBK; \cpg wins over the set either way.
      {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 SimSun;}{\\f1\\fcharset0 Arial;}}"
       "\\f1 25\\'b0C \\'b5g\\f0 \\'d6\\'d0\\par}",
       "25°C µg中"},
      {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil SimSun;}}\\f0\\'d6\\'d0}", "中"},
      {"{\\rtf1{\\fonttbl{\\f3\\cpg936\\fcharset0 x;}}\\f3\\'d6\\'d0}", "中"},
      {"{\\rtf1 \\uc2\\u-3913??x}", "\xEF\x82\xB7x"},    // negative: 65536 - 3913
      {"{\\rtf1 \\u55357?\\u56832? smile}", "😀 smile"},  // a surrogate pair
      {"{\\rtf1 a\\par\\par b}", "a\n\nb"},
      {"{\\rtf1 {\\*\\unknown skipped {nested}} kept}", " kept"},
      {"{\\rtf1 unclosed {group", "unclosed group"},
      {"{\\rtf1 trailing\\", "trailing"},
      {"{\\rtf1 bad\\'zz hex}", "badzz hex"},
      // GBK bytes under a Western document code page: the font's character
      // set decides (WordPad on a Western system writes this).
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset134 SimSun;}}"
       "\\f0 x=\\f1\\'d6\\'d0\\'ce\\'c4\\f0\\'e9}",
       "x=中文é"},
      // Big5 by its character set, and a font code page that overrides it.
      {"{\\rtf1{\\fonttbl{\\f2\\fcharset136 MingLiU;}{\\f3\\fcharset0\\cpg936 x;}}\\f2\\'a4\\'a4\\f3\\'d6\\'d0}",
       "中中"},
      // A table: cells separated by TABs, one line per row.
      {"{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
       "\\trowd\\cellx1000\\cellx2000\\intbl \\cell 2\\cell\\row\\pard after\\par}",
       "a\tb\n\t2\nafter"},
      // Pictures, binary data, fields' instructions and headers are no text.
      {"{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\object{\\objdata 0102}}c"
       "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\bin3 {}\\d{\\header head}}",
       "abclinkd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(RtfToText(c.rtf), c.text);
  }
}

// The one run of the document holding `probe`.
const RtfRun* RunWith(const RtfDocument& document, const std::string& probe) {
  for (const RtfParagraph& paragraph : document.paragraphs)
    for (const RtfRun& run : paragraph.runs)
      if (run.text.find(probe) != std::string::npos) return &run;
  return nullptr;
}

const RtfParagraph* ParagraphWith(const RtfDocument& document, const std::string& probe) {
  for (const RtfParagraph& paragraph : document.paragraphs)
    for (const RtfRun& run : paragraph.runs)
      if (run.text.find(probe) != std::string::npos) return &paragraph;
  return nullptr;
}

TEST(RtfTextTest, CharacterFormatting) {
  const char* header =
      "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset134 "
      "\\'cb\\'ce\\'cc\\'e5;}{\\f2\\froman{\\*\\panose 02020603050405020304}Times New Roman{\\*\\falt Times};}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}";
  RtfCharFormat plain;
  plain.font = "Arial";  // the default font
  auto with = [&](auto change) {
    RtfCharFormat f = plain;
    change(f);
    return f;
  };
  const struct {
    const char* body;
    const char* probe;
    RtfCharFormat format;
  } cases[] = {
      {"\\b bold\\b0  plain", "bold", with([](auto& f) { f.bold = true; })},
      {"\\b bold\\b0  plain", "plain", plain},
      {"{\\i italic} plain", "italic", with([](auto& f) { f.italic = true; })},
      {"\\ul under\\ulnone  plain", "under", with([](auto& f) { f.underline = true; })},
      {"\\uldb double\\ul0  plain", "double", with([](auto& f) { f.underline = true; })},
      {"\\strike gone\\strike0 ", "gone", with([](auto& f) { f.strike = true; })},
      {"x\\super 2\\nosupersub  y\\sub i", "2", with([](auto& f) { f.vertical = 1; })},
      {"x\\super 2\\nosupersub  y\\sub i", "i", with([](auto& f) { f.vertical = -1; })},
      {"\\f1\\fs28 \\'bd\\'e1\\'b9\\'fb", "结果", with([](auto& f) {
         f.font = "宋体";
         f.half_points = 28;
       })},
      {"\\f2 roman", "roman", with([](auto& f) { f.font = "Times New Roman"; })},
      {"\\cf1 red\\cf0  auto", "red", with([](auto& f) { f.color = 0xFF0000; })},
      {"\\cf1 red\\cf0  auto", "auto", plain},
      {"\\highlight3 marked\\highlight0  not", "marked", with([](auto& f) { f.background = 0xFFFF00; })},
      {"\\highlight3 marked\\highlight0  not", "not", plain},
      {"\\cb2\\cf2 blue on blue", "blue", with([](auto& f) { f.color = f.background = 0x0000FF; })},
      {"\\cf99 unknown colour", "unknown", plain},
      {"\\b\\i\\fs40 both{\\plain reset}", "reset", with([](auto&) {})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const RtfDocument document = ReadRtf(std::string(header) + c.body + "}");
    const RtfRun* run = RunWith(document, c.probe);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(document.FormatOf(*run), c.format);
  }
}

TEST(RtfTextTest, ParagraphFormatting) {
  const RtfDocument document = ReadRtf(
      "{\\rtf1\\pard\\qc Title\\par"
      "\\pard\\li720\\ri360\\fi-360\\sb120\\sa240 indented\\par"
      "\\pard\\qr right\\line second line\\par"
      "\\pard\\qj justified\\par"
      "\\pard plain\\par}");
  ASSERT_EQ(document.paragraphs.size(), 5u);
  EXPECT_EQ(ParagraphWith(document, "Title")->format.align, RtfAlign::Center);
  RtfParagraphFormat indented;
  indented.left_twips = 720;
  indented.right_twips = 360;
  indented.first_line_twips = -360;
  indented.space_before_twips = 120;
  indented.space_after_twips = 240;
  EXPECT_EQ(ParagraphWith(document, "indented")->format, indented);
  // A line break stays inside its paragraph and its alignment.
  const RtfParagraph* right = ParagraphWith(document, "right");
  EXPECT_EQ(right->format.align, RtfAlign::Right);
  EXPECT_EQ(right->runs.front().text, "right\nsecond line");
  EXPECT_EQ(ParagraphWith(document, "justified")->format.align, RtfAlign::Justify);
  EXPECT_EQ(ParagraphWith(document, "plain")->format, RtfParagraphFormat{});

  // The paragraph's formatting is the one at its mark, also when the last
  // paragraph has none and its group has closed.
  EXPECT_EQ(ReadRtf("{\\rtf1{\\pard\\qc centred}}").paragraphs.back().format.align, RtfAlign::Center);
}

TEST(RtfTextTest, MalformedInputIsReadSafely) {
  // Nesting far beyond the bound: the text is still read, nothing grows.
  const std::string deep = "{\\rtf1 " + std::string(200000, '{') + "\\b deep" + std::string(200000, '}') + " out}";
  const RtfDocument document = ReadRtf(deep);
  EXPECT_EQ(RtfDocumentText(document), "deep out");
  EXPECT_TRUE(document.FormatOf(*RunWith(document, "deep")).bold);

  const struct {
    std::string rtf;
    std::string text;
  } cases[] = {
      {"{\\rtf1 a\\bin999999999 bcd}", "a"},                       // binary data past the end
      {"{\\rtf1 a\\bin-5 b}", "ab"},                                // negative length
      {"{\\rtf1 \\u99999999999?x\\u-70000?y}", "\uFFFDx\uFFFDy"},   // no such characters
      {"{\\rtf1 \\u56832?lone\\u55357?}", "\uFFFDlone"},            // unpaired surrogates
      {"{\\rtf1 \\fs-99999999999999999 \\cf-7 \\li99999999 z}", "z"},
      {"{\\rtf1 {\\colortbl;\\red999\\green-3;}\\cf1 c}", "c"},
      {"{\\rtf1 {\\fonttbl{\\f0\\fcharset134 \\'cb", ""},           // ends inside the font table
      {"{\\rtf1 }}}}} after}", " after"},
      {"{\\rtf1 \\'", ""},
      {"{\\rtf1 \\'4", "4"},
      {"{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop x}", "x"},  // no such word
      {std::string("{\\rtf1 nul\0byte}", 16), std::string("nul\0byte", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(RtfToText(c.rtf), c.text);
  }
}

}  // namespace
}  // namespace numora
