/*
 * Searches a copy of the editor's text and acts through TextEditorAccess, with the selection as
 * the only state between calls. A successful find selects its match, and SearchStart then makes
 * the next call go on behind it, without wrapping round to the beginning. Replacing relies on the
 * same selection to tell whether an occurrence has already been found.
 */
#include "core/notepad_search.h"

#include <vector>

#include "platform/ui_service.h"

namespace numora {

namespace {

// Letters, digits and '_' make words; a Chinese character is a word of its own.
bool IsWordChar(QChar c) {
  if (c.script() == QChar::Script_Han) return false;
  return c.isLetterOrNumber() || c == u'_';
}

// An edge is a word boundary at the end of the text or where either neighbour is no word
// character. So "cat" is refused in "cats", while one Chinese character is accepted between
// others.
bool IsWholeWord(const QString& text, qsizetype at, qsizetype length) {
  const qsizetype end = at + length;
  const bool left = at == 0 || !IsWordChar(text[at - 1]) || !IsWordChar(text[at]);
  const bool right = end >= text.size() || !IsWordChar(text[end]) || !IsWordChar(text[end - 1]);
  return left && right;
}

}  // namespace

int SearchStart(const TextEditorAccess& editor) {
  return editor.SelLength() > 0 ? editor.SelStart() + editor.SelLength() : 0;
}

bool FindWholeWordNext(TextEditorAccess& editor, const QString& what) {
  const bool had_selection = editor.SelLength() > 0;
  if (!what.isEmpty()) {
    const QString text = editor.Text();
    for (qsizetype at = text.indexOf(what, SearchStart(editor), Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(what, at + 1, Qt::CaseInsensitive)) {
      // A refused match advances the search by one character only, so a candidate overlapping it
      // is still tried.
      if (!IsWholeWord(text, at, what.size())) continue;
      editor.Select(static_cast<int>(at), static_cast<int>(what.size()));
      return true;
    }
  }
  Ui().ShowMessage(had_selection ? kEndOfFileMessage : kNotFoundMessage);
  return false;
}

bool FindExactNext(TextEditorAccess& editor, const QString& what) {
  if (what.isEmpty()) return false;
  const qsizetype at = editor.Text().indexOf(what, SearchStart(editor), Qt::CaseSensitive);
  if (at < 0) return false;
  editor.Select(static_cast<int>(at), static_cast<int>(what.size()));
  return true;
}

namespace {

bool SelectionIs(const TextEditorAccess& editor, const QString& text, const QString& what) {
  return editor.SelLength() == what.size() &&
         QStringView(text).mid(editor.SelStart(), editor.SelLength()) == what;
}

}  // namespace

bool ReplaceSelected(TextEditorAccess& editor, const QString& what, const QString& with) {
  if (what.isEmpty()) return false;
  if (!SelectionIs(editor, editor.Text(), what)) {
    // Even when this selects an occurrence the result is false: the first call finds, the next one
    // replaces.
    FindExactNext(editor, what);
    return false;
  }
  // Saved first because Replace may move the selection, as StringEditor does.
  const int start = editor.SelStart();
  editor.Replace(start, editor.SelLength(), with);
  editor.Select(start, static_cast<int>(with.size()));
  return true;
}

int ReplaceAllFrom(TextEditorAccess& editor, const QString& what, const QString& with) {
  if (what.isEmpty()) return 0;
  const QString text = editor.Text();
  // The occurrences in the text as it stands: searching after each
  // replacement finds exactly the next occurrence after the one replaced.
  std::vector<qsizetype> found;
  qsizetype from = SearchStart(editor);
  // SearchStart lies behind the selection and would skip the occurrence that is selected now.
  if (SelectionIs(editor, text, what)) from = editor.SelStart();
  for (qsizetype at = text.indexOf(what, from, Qt::CaseSensitive); at >= 0;
       at = text.indexOf(what, at + what.size(), Qt::CaseSensitive))
    found.push_back(at);
  if (found.empty()) return 0;
  editor.BeginEdit();
  // From the last to the first, so the earlier positions stay valid.
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    editor.Replace(static_cast<int>(*it), static_cast<int>(what.size()), with);
  editor.EndEdit();
  // Each earlier replacement moves the last one by the difference in length. Replacing "a" by
  // "bbb" in "a a a" finds 0, 2 and 4; the shift is 2 * 2 = 4, so the selection starts at 8.
  const qsizetype shift = static_cast<qsizetype>(found.size() - 1) * (with.size() - what.size());
  editor.Select(static_cast<int>(found.back() + shift), static_cast<int>(with.size()));
  return static_cast<int>(found.size());
}

}  // namespace numora
