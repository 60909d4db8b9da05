#include "core/notepad_text.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/code_page.h"

namespace numora {
namespace {

QStringList L(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list.push_back(QString::fromUtf8(line));
  return list;
}

TEST(NotepadTextTest, LinesOfAText) {
  EXPECT_EQ(SplitLines(""), QStringList());
  EXPECT_EQ(SplitLines("a"), L({"a"}));
  EXPECT_EQ(SplitLines("a\nb\n"), L({"a", "b"}));  // no empty last line
  EXPECT_EQ(SplitLines("a\n\nb"), L({"a", "", "b"}));
}

// The editor's text: a paragraph per kLinesPerParagraph lines, line
// separators inside; read back as plain text, the same lines.
TEST(NotepadTextTest, EditorTextGroupsLinesIntoParagraphs) {
  constexpr int k = kLinesPerParagraph;
  EXPECT_EQ(EditorText({}), QString());
  EXPECT_EQ(EditorText(L({"a", "", "b"})), QString::fromUtf8("a\u2028\u2028b"));
  for (const int n : {1, 2, k - 1, k, k + 1, 2 * k, 2 * k + 1, 5 * k + 3}) {
    SCOPED_TRACE(n);
    QStringList lines;
    for (int i = 0; i < n; ++i)  // some empty lines, never the last (see SplitLines)
      lines.push_back(i % 7 == 3 && i + 1 < n ? QString() : QStringLiteral("行%1").arg(i));
    const QString text = EditorText(lines);
    EXPECT_EQ(text.count(u'\n'), (n - 1) / k);
    EXPECT_EQ(text.count(QChar::LineSeparator), n - 1 - (n - 1) / k);
    for (int p = 1; p * k < n; ++p)  // every paragraph starts at a multiple of k
      EXPECT_EQ(text.split(u'\n')[p].split(QChar::LineSeparator)[0], lines[p * k]);
    QString plain = text;
    plain.replace(QChar::LineSeparator, u'\n');
    EXPECT_EQ(SplitLines(plain), lines);
  }
}

TEST(NotepadTextTest, CharacterCounts) {
  EXPECT_EQ(TextCountMessage({}), QString::fromUtf8("总行数：0  字符总数：0"));
  // A Chinese character is two bytes of GBK; line breaks do not count.
  EXPECT_EQ(TextCountMessage(L({"中文，abc", "", "xy"})), QString::fromUtf8("总行数：3  字符总数：11"));
  EXPECT_EQ(SelectionCountMessage(4, 7), QString::fromUtf8("开始字符数：4  所选字符数：7"));
}

TEST(NotepadTextTest, ChineseCharacterCount) {
  const struct {
    const char* text;
    int count;
  } cases[] = {
      {"中文，abc", 2},  // the full-width comma (lead byte 0xA3) is punctuation
      {"", 0},
      {"abc 123", 0},
      {"《数学》①２", 2},  // full-width brackets, circled and full-width digits: 0xA1..0xA9
      {"龍龜", 2},         // beyond GB2312, still double-byte GBK
      {"😀汉", 1},          // four-byte GB18030 is no double-byte character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChineseCharacterCount(SplitLines(QString::fromUtf8(c.text))), c.count);
  }
  EXPECT_EQ(ChineseCharacterCount(L({"中", "文字"})), 3);
  EXPECT_EQ(ChineseCountMessage(3), QString::fromUtf8("共有3个汉字"));
}

TEST(NotepadTextTest, SortsIgnoreCase) {
  QStringList lines = L({"b", "a", "C"});
  SortLines(lines, false);
  EXPECT_EQ(lines, L({"a", "b", "C"}));
  lines = L({"b", "a", "C"});
  SortLines(lines, true);
  EXPECT_EQ(lines, L({"C", "b", "a"}));

  // Lines equal but for case keep their order ascending, reversed descending.
  lines = L({"X", "b", "x", "B"});
  SortLines(lines, false);
  EXPECT_EQ(lines, L({"b", "B", "X", "x"}));
  SortLines(lines, true);
  EXPECT_EQ(lines, L({"x", "X", "B", "b"}));

  lines = {};
  SortLines(lines, false);
  EXPECT_TRUE(lines.isEmpty());
}

TEST(NotepadTextTest, SortsInTheLocalesOrder) {
  // A locale with collation: its order, still without regard to case.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QStringList lines = L({"Zeta", "éclair", "apple", "Eagle", "APPLE", "banana"});
  SortLines(lines, false);
  EXPECT_EQ(lines, L({"apple", "APPLE", "banana", "Eagle", "éclair", "Zeta"}));
  // Chinese by pinyin under a Chinese locale, as the grid's text sorts.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  lines = L({"张三", "李四", "王五"});
  SortLines(lines, true);
  EXPECT_EQ(lines, L({"张三", "王五", "李四"}));
  QLocale::setDefault(previous);

  // Without collation (the C locale): code-point order of the case-folded lines.
  QLocale::setDefault(QLocale::c());
  lines = L({"Zeta", "éclair", "apple", "Eagle", "_x"});
  SortLines(lines, false);
  EXPECT_EQ(lines, L({"_x", "apple", "Eagle", "Zeta", "éclair"}));
  QLocale::setDefault(previous);
}

TEST(NotepadTextTest, RemoveRepeatedLines) {
  const Deduplicated r = RemoveRepeatedLines(L({"x", " x ", "y", "", "x"}));
  EXPECT_EQ(r.lines, L({"x", "y"}));
  EXPECT_EQ(r.before, 5);
  EXPECT_EQ(r.after, 2);
  EXPECT_EQ(DeduplicatedMessage(r), QString::fromUtf8("归一化前文件为5个  归一化后文件为2个"));

  // Case counts, blanks around do not, tabs are blanks, order is kept.
  const Deduplicated s = RemoveRepeatedLines(L({"\tB", "a", "b", "A", "a\t", "B ", "   "}));
  EXPECT_EQ(s.lines, L({"B", "a", "b", "A"}));
  EXPECT_EQ(s.before, 7);
}

}  // namespace
}  // namespace numora
