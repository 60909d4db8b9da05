// The report notepad's editor: a rich-text editor whose paragraphs may hold
// several lines, separated by line separators (see EditorText). A triple
// click selects the line under the mouse with its line break, as it selects a
// paragraph that is one line, not every line of the paragraph.
#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QTextEdit>

class QTextCursor;

namespace numora {

// The line (between line breaks) at `position`, selected with the break that
// ends it, if one does.
QTextCursor LineAt(QTextDocument& document, int position);

class NotepadEditor : public QTextEdit {
  Q_OBJECT

 public:
  explicit NotepadEditor(QWidget* parent = nullptr);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QElapsedTimer since_double_click_;
  QPoint double_click_at_;
};

}  // namespace numora
