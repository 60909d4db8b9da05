#include "core/notepad_search.h"

#include <gtest/gtest.h>

#include "platform/scripted_ui.h"

namespace numora {
namespace {

class NotepadSearchTest : public ::testing::Test {
 protected:
  NotepadSearchTest() : installed_(ui_) {}
  QString Selected(const StringEditor& e) const { return e.Text().mid(e.SelStart(), e.SelLength()); }

  ScriptedUi ui_;
  ScopedUi installed_;
};

TEST_F(NotepadSearchTest, FindMatchesWholeWordsWithoutCase) {
  StringEditor e("concatenate the Cat, cat_s and CAT");
  EXPECT_TRUE(FindWholeWordNext(e, "cat"));  // not inside "concatenate"
  EXPECT_EQ(e.SelStart(), 16);
  EXPECT_EQ(Selected(e), "Cat");
  EXPECT_TRUE(FindWholeWordNext(e, "cat"));  // after the selection; not "cat_s"
  EXPECT_EQ(Selected(e), "CAT");
  // Searching on from the last one: the end of the text.
  ui_.ExpectMessage("文件已经到结尾！", "Numora");
  EXPECT_FALSE(FindWholeWordNext(e, "cat"));
  EXPECT_EQ(Selected(e), "CAT");  // the selection stays

  // Nothing selected and nothing found.
  StringEditor f("concatenate");
  ui_.ExpectMessage("找不到指定的字符串！", "Numora");
  EXPECT_FALSE(FindWholeWordNext(f, "cat"));
  ui_.ExpectMessage("找不到指定的字符串！", "Numora");
  EXPECT_FALSE(FindWholeWordNext(f, ""));
}

TEST_F(NotepadSearchTest, ChineseCharactersAreWordsOfTheirOwn) {
  StringEditor e(QString::fromUtf8("计算结果: 矩阵的秩"));
  EXPECT_TRUE(FindWholeWordNext(e, QString::fromUtf8("矩阵")));
  EXPECT_EQ(e.SelStart(), 6);
  EXPECT_EQ(e.SelLength(), 2);
}

TEST_F(NotepadSearchTest, FindNextOfReplaceMatchesCase) {
  StringEditor e("Abc abc ABC abcd");
  EXPECT_TRUE(FindExactNext(e, "abc"));
  EXPECT_EQ(e.SelStart(), 4);
  EXPECT_TRUE(FindExactNext(e, "abc"));  // inside a longer word too
  EXPECT_EQ(e.SelStart(), 12);
  EXPECT_FALSE(FindExactNext(e, "abc"));  // no message
  EXPECT_EQ(e.SelStart(), 12);
}

TEST_F(NotepadSearchTest, ReplaceOnlyASelectionEqualToTheFindText) {
  // Nothing selected: the next occurrence is found, nothing is inserted.
  StringEditor e("one two one");
  e.Select(3, 0);
  EXPECT_FALSE(ReplaceSelected(e, "one", "1"));
  EXPECT_EQ(e.Text(), "one two one");
  EXPECT_EQ(e.SelStart(), 0);
  EXPECT_EQ(e.SelLength(), 3);
  // Now the selection is the find text: replaced, and the replacement selected.
  EXPECT_TRUE(ReplaceSelected(e, "one", "1"));
  EXPECT_EQ(e.Text(), "1 two one");
  EXPECT_EQ(Selected(e), "1");

  // A selection that is something else is kept; the next occurrence is found.
  e.Select(2, 3);  // "two"
  EXPECT_FALSE(ReplaceSelected(e, "one", "1"));
  EXPECT_EQ(e.Text(), "1 two one");
  EXPECT_EQ(e.SelStart(), 6);

  // Case matters.
  StringEditor g("One");
  g.Select(0, 3);
  EXPECT_FALSE(ReplaceSelected(g, "one", "1"));
  EXPECT_EQ(g.Text(), "One");
}

TEST_F(NotepadSearchTest, ReplaceAll) {
  const struct {
    const char* text;
    int sel_start, sel_length;
    const char* what;
    const char* with;
    const char* result;
    int count;
    const char* selected;
  } cases[] = {
      // After find next selected the first a: each a of the text replaced once.
      {"aaa", 0, 1, "a", "aa", "aaaaaa", 3, "aa"},
      {"aaa", 0, 0, "a", "ba", "bababa", 3, "ba"},     // no re-replacement of the b-a-s
      {"x a x a", 2, 1, "x", "y", "x a y a", 1, "y"},  // after a selection that is not the find text
      {"abcabc", 0, 0, "bc", "", "aa", 2, ""},
      {"line1\nline2", 0, 0, "\n", " ", "line1 line2", 1, " "},
      {"none here", 0, 0, "zz", "y", "none here", 0, ""},
      {"never ends", 0, 0, "", "x", "never ends", 0, ""},  // an empty find text is refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StringEditor e(QString::fromUtf8(c.text));
    e.Select(c.sel_start, c.sel_length);
    EXPECT_EQ(ReplaceAllFrom(e, c.what, c.with), c.count);
    EXPECT_EQ(e.Text(), QString::fromUtf8(c.result));
    if (c.count > 0) {
      EXPECT_EQ(Selected(e), c.selected);
    }
  }
}

}  // namespace
}  // namespace numora
