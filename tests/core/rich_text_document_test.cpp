// Rich-text files put into the notepad's editor: the formatting read back
// from its QTextDocument.
#include "core/rich_text_document.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <optional>

namespace numora {
namespace {

// A report as a Chinese word processor saves it: GBK bytes in a font of
// character set 134, a colour table, a centred bold title, a table row, a
// right-aligned italic date.
constexpr const char* kGbkReport =
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
    "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2070;}\\viewkind4\\uc1\\pard\\qc\\lang2052\\b\\f0\\fs32 "
    "\\'bb\\'d8\\'b9\\'e9\\'b7\\'d6\\'ce\\'f6\\'b1\\'a8\\'b8\\'e6\\b0\\fs20\\par\r\n"
    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\cf2\\'cf\\'b5\\'ca\\'fd\\cf0\\cell\\f1 1.2345\\cell\\row\r\n"
    "\\pard\\qr\\f0\\i\\'c8\\'d5\\'c6\\'da\\i0\\par\r\n"
    "\\pard\\ul underlined\\ulnone  \\strike struck\\strike0  \\highlight1 marked\\highlight0\\par\r\n"
    "}";

// The defaults describe unformatted text, so a case names just what differs; designated
// initialisers must follow the order of the fields.
struct Expected {
  const char* probe;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  const char* family = "";  // "": the editor's own
  double points = 0;        // 0: the editor's own
  std::optional<QColor> color = std::nullopt;
  std::optional<QColor> background = std::nullopt;
  Qt::Alignment align = Qt::AlignLeft;
};

class RichTextDocumentTest : public ::testing::Test {
 protected:
  // The default font is sized in pixels, so a point size found in a format can come only from the
  // loaded text, and 13 pixels show that the editor's own size still applies.
  RichTextDocumentTest() {
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(13);
    edit_.setFont(font);
    edit_.document()->setDefaultFont(font);
  }

  void Load(const char* rtf) { SetRichText(*edit_.document(), ReadRtf(rtf)); }

  // Looks at the first occurrence of the probe, so the same characters must not occur earlier with
  // other formatting. An index in the plain text serves as a cursor position because a paragraph
  // or line separator takes one character in both.
  void Check(const Expected& e) {
    SCOPED_TRACE(e.probe);
    const QString text = edit_.document()->toPlainText();
    const qsizetype at = text.indexOf(QString::fromUtf8(e.probe));
    ASSERT_GE(at, 0) << text.toStdString();
    QTextCursor cursor(edit_.document());
    // charFormat() describes the character before the cursor; without the step of one it would
    // give the format of the preceding text.
    cursor.setPosition(static_cast<int>(at) + 1);  // the format of the probe's first character
    const QTextCharFormat f = cursor.charFormat();
    EXPECT_EQ(f.fontWeight() == QFont::Bold, e.bold);
    EXPECT_EQ(f.fontItalic(), e.italic);
    EXPECT_EQ(f.fontUnderline(), e.underline);
    EXPECT_EQ(f.fontStrikeOut(), e.strike);
    const QFont shown = f.font();
    if (*e.family) {
      EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QString::fromUtf8(e.family)});
    } else {
      // The property is tested, not the resolved font, which would name the default family here
      // and hide whether one was set.
      EXPECT_FALSE(f.hasProperty(QTextFormat::FontFamilies));
    }
    if (e.points > 0) {
      EXPECT_DOUBLE_EQ(f.fontPointSize(), e.points);
    } else {
      EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
      EXPECT_EQ(shown.pixelSize(), 13);  // the editor's own size
    }
    EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush), e.color.has_value());
    if (e.color) {
      EXPECT_EQ(f.foreground().color(), *e.color);
    }
    EXPECT_EQ(f.hasProperty(QTextFormat::BackgroundBrush), e.background.has_value());
    if (e.background) {
      EXPECT_EQ(f.background().color(), *e.background);
    }
    // The mask drops vertical alignment bits; a block with no alignment set reports AlignLeft, the
    // default in Expected.
    EXPECT_EQ(cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask, e.align);
  }

  QTextEdit edit_;
};

TEST_F(RichTextDocumentTest, AGbkReportAsItWasWritten) {
  Load(kGbkReport);
  // The table row becomes one block, with a tab between its cells and none after the last.
  EXPECT_EQ(edit_.document()->toPlainText(),
            QString::fromUtf8("回归分析报告\n系数\t1.2345\n日期\nunderlined struck marked"));
  EXPECT_EQ(edit_.document()->blockCount(), 4);
  // Sizes are half-points, so fs32 gives 16 and fs20 gives 10. The size carries on past pard,
  // which resets paragraph settings alone, so the last line still has 10 points. Colour 2 is (0,
  // 0, 128) because the empty entry before the first semicolon is number 0.
  const Expected expected[] = {
      {.probe = "回归", .bold = true, .family = "宋体", .points = 16, .align = Qt::AlignHCenter},
      {.probe = "系数", .family = "宋体", .points = 10, .color = QColor(0, 0, 128)},
      {.probe = "1.2345", .family = "Arial", .points = 10},
      {.probe = "日期", .italic = true, .family = "宋体", .points = 10, .align = Qt::AlignRight},
      {.probe = "underlined", .underline = true, .family = "宋体", .points = 10},
      {.probe = "struck", .strike = true, .family = "宋体", .points = 10},
      {.probe = "marked", .family = "宋体", .points = 10, .background = QColor(255, 0, 0)},
  };
  for (const Expected& e : expected) Check(e);
}

TEST_F(RichTextDocumentTest, SmallSamples) {
  // The second and third cases share one input: closing the group ends bold and italic for the x.
  // In the SimSun case the font's character set 134 wins over code page 1252, so the bytes BD E1
  // read as one character. The question mark after a Unicode escape is its replacement and is
  // dropped.
  const struct {
    const char* rtf;
    Expected expected;
  } cases[] = {
      {"{\\rtf1 plain}", {.probe = "plain"}},
      {"{\\rtf1 {\\b\\i bi} x}", {.probe = "bi", .bold = true, .italic = true}},
      {"{\\rtf1 {\\b\\i bi} x}", {.probe = "x"}},
      {"{\\rtf1\\pard\\qj\\fs18 justified\\par}", {.probe = "just", .points = 9, .align = Qt::AlignJustify}},
      {"{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}\\cf1 green}", {.probe = "green", .color = QColor(0, 128, 0)}},
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'bd\\'e1}",
       {.probe = "结", .family = "SimSun"}},
      {"{\\rtf1 \\u30697?\\u38453?}", {.probe = "矩阵"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtf);
    Load(c.rtf);
    Check(c.expected);
  }
}

TEST_F(RichTextDocumentTest, ParagraphsLinesAndIndents) {
  // Twips are twentieths of a point: 1440 / 20 = 72, -720 / 20 = -36 and 200 / 20 = 10. The second
  // pard clears them for the next paragraph.
  Load("{\\rtf1\\pard\\li1440\\fi-720\\sa200 first\\line same paragraph\\par\\pard second\\par}");
  QTextDocument& document = *edit_.document();
  ASSERT_EQ(document.blockCount(), 2);
  const QTextBlock first = document.firstBlock();
  EXPECT_EQ(first.text(), QString("first") + QChar(QChar::LineSeparator) + "same paragraph");
  EXPECT_DOUBLE_EQ(first.blockFormat().leftMargin(), 72.0);
  EXPECT_DOUBLE_EQ(first.blockFormat().textIndent(), -36.0);
  EXPECT_DOUBLE_EQ(first.blockFormat().bottomMargin(), 10.0);
  EXPECT_DOUBLE_EQ(first.next().blockFormat().leftMargin(), 0.0);
  // The editor's lines: the line break is a line of its own there.
  EXPECT_EQ(document.toPlainText(), "first\nsame paragraph\nsecond");

  // Loading is no edit to undo, and a second load replaces the first.
  EXPECT_FALSE(document.isUndoAvailable());
  Load("{\\rtf1 other}");
  EXPECT_EQ(document.toPlainText(), "other");
  // A document keeps at least one block even when emptied, so the old 72-point margin could
  // otherwise linger on it.
  EXPECT_EQ(document.firstBlock().blockFormat().leftMargin(), 0.0);
}

}  // namespace
}  // namespace numora
