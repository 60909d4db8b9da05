/*
 * Turns a left press that closely follows a double click, in time and place, into the selection of
 * one line. The double-click handler records when and where it happened, the press handler
 * compares the next press with that, and LineAt works out the selection from the block's text.
 */
#include "core/notepad_editor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace numora {

QTextCursor LineAt(QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  const QString text = block.text();
  const int offset = position - block.position();
  // A separator at the position itself ends this line, so the backward search begins one character
  // earlier: in "ab", separator, "cd", offset 2 gives start 0 and end 2. At offset 0 that would be
  // -1, which Qt takes as the last character.
  const int start = offset == 0 ? 0 : text.lastIndexOf(QChar::LineSeparator, offset - 1) + 1;
  int end = text.indexOf(QChar::LineSeparator, offset);
  if (end < 0) end = text.size();
  QTextCursor cursor(&document);
  cursor.setPosition(block.position() + start);
  cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);  // the break; none after the last line
  return cursor;
}

NotepadEditor::NotepadEditor(QWidget* parent) : QTextEdit(parent) {}

void NotepadEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  QTextEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  since_double_click_.start();
  double_click_at_ = event->position().toPoint();
}

void NotepadEditor::mousePressEvent(QMouseEvent* event) {
  // elapsed() means nothing before a first double click has started the timer, hence isValid()
  // ahead of it.
  const bool triple = event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
                      since_double_click_.isValid() &&
                      since_double_click_.elapsed() < QApplication::doubleClickInterval() &&
                      (event->position().toPoint() - double_click_at_).manhattanLength() <
                          QApplication::startDragDistance();
  if (!triple) {
    QTextEdit::mousePressEvent(event);
    return;
  }
  const QTextCursor at = cursorForPosition(event->position().toPoint());
  setTextCursor(LineAt(*document(), at.position()));
  event->accept();
}

}  // namespace numora
