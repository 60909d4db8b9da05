#include "platform/text_pane_room.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace numora {

namespace {

// Whether the document begins with the note (its line break reads as a
// paragraph mark there, so it is left out of the comparison).
bool BeginsWithNote(const QTextDocument& doc, std::size_t length) {
  const std::size_t note = kPaneTrimmedNote.size();
  if (length < note) return false;
  for (std::size_t i = 0; i + 1 < note; ++i)
    if (doc.characterAt(static_cast<int>(i)) != QChar(kPaneTrimmedNote[i])) return false;
  return true;
}

}  // namespace

QString MakeRoomAtEnd(QTextDocument& doc, QString text, std::size_t limit) {
  const std::size_t note = kPaneTrimmedNote.size();
  limit = std::max(limit, 2 * note + 2);
  const std::size_t length = static_cast<std::size_t>(std::max(doc.characterCount() - 1, 0));
  const std::size_t incoming = static_cast<std::size_t>(text.size());
  if (length + incoming <= limit) return text;

  const bool noted = BeginsWithNote(doc, length);
  const std::size_t room = limit - note;  // for old and new text behind the note
  if (incoming > room) text.remove(0, static_cast<qsizetype>(incoming - room));
  const std::size_t kept_incoming = static_cast<std::size_t>(text.size());
  const std::size_t from = noted ? note : 0;
  const std::size_t old_text = length - from;
  const std::size_t excess = old_text + kept_incoming > room ? old_text + kept_incoming - room : 0;
  std::size_t drop = std::min(old_text, excess + room / 4);
  // Whole lines where the old text allows.
  const QTextBlock block = doc.findBlock(static_cast<int>(from + drop));
  if (block.isValid() && static_cast<std::size_t>(block.position()) < from + drop) {
    const std::size_t next_line = static_cast<std::size_t>(block.position() + block.length());
    if (next_line <= length) drop = next_line - from;
  }

  // Dropped text is not kept for undoing: turning the history off frees it.
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  QTextCursor head(&doc);
  head.setPosition(static_cast<int>(from));
  head.setPosition(static_cast<int>(from + drop), QTextCursor::KeepAnchor);
  head.removeSelectedText();
  if (!noted) {
    head.movePosition(QTextCursor::Start);
    head.insertText(QString::fromUtf16(kPaneTrimmedNote.data(), static_cast<qsizetype>(note)));
  }
  doc.setUndoRedoEnabled(undo);
  return text;
}

}  // namespace numora
