// Find and replace in the report notepad, over a narrow view of its editor so
// the logic runs against a plain string in tests.
#pragma once

#include <QString>

namespace numora {

// What find and replace need of an editor. Positions count characters of
// Text(), where each line break is one character.
class TextEditorAccess {
 public:
  virtual ~TextEditorAccess() = default;
  virtual QString Text() const = 0;
  virtual int SelStart() const = 0;
  virtual int SelLength() const = 0;
  virtual void Select(int start, int length) = 0;
  // Replaces the characters start .. start + length - 1 by the text.
  virtual void Replace(int start, int length, const QString& text) = 0;
  // Brackets a series of replacements (one undo step in the editor).
  virtual void BeginEdit() {}
  virtual void EndEdit() {}
};

inline constexpr char kEndOfFileMessage[] = "文件已经到结尾！";
inline constexpr char kNotFoundMessage[] = "找不到指定的字符串！";

// Where a search starts: after the selection when there is one, else at 0.
int SearchStart(const TextEditorAccess& editor);

// The find dialog's find next: from SearchStart, the next occurrence as a
// whole word, without regard to case, is selected. When there is none the
// message is shown: kEndOfFileMessage when text was selected, else
// kNotFoundMessage. An empty find text is never found. True when found.
bool FindWholeWordNext(TextEditorAccess& editor, const QString& what);

// The replace dialog's find next: from SearchStart, the next occurrence with
// the same case (not only whole words) is selected; nothing happens when
// there is none. True when found.
bool FindExactNext(TextEditorAccess& editor, const QString& what);

// Replace: only a selection equal to the find text (same case) is replaced,
// and the replacement is then selected; any other selection, or none, finds
// the next occurrence instead. An empty find text is refused. True when a
// replacement was made.
bool ReplaceSelected(TextEditorAccess& editor, const QString& what, const QString& with);

// Replace all: a selection equal to the find text first, then every
// occurrence after it (or after SearchStart), each search starting after the
// replacement just made, so a replacement holding the find text is not
// replaced again. The last replacement stays selected. An empty find text is
// refused. Returns the number of replacements.
int ReplaceAllFrom(TextEditorAccess& editor, const QString& what, const QString& with);

// An editor over a string: tests, and anywhere no widget is at hand.
class StringEditor : public TextEditorAccess {
 public:
  explicit StringEditor(QString text = {}) : text_(std::move(text)) {}
  QString Text() const override { return text_; }
  int SelStart() const override { return start_; }
  int SelLength() const override { return length_; }
  void Select(int start, int length) override {
    start_ = start;
    length_ = length;
  }
  void Replace(int start, int length, const QString& text) override {
    text_.replace(start, length, text);
    start_ = start + static_cast<int>(text.size());
    length_ = 0;
  }

 private:
  QString text_;
  int start_ = 0;
  int length_ = 0;
};

}  // namespace numora
