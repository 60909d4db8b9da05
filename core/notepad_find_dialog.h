// The report notepad's non-modal find and replace dialogs: a find text (and a
// replacement) and buttons that ask the notepad to act.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora {

class NotepadFindDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { Find, Replace };
  NotepadFindDialog(Kind kind, QWidget* parent);

  QString FindText() const;
  QString ReplaceText() const;
  QLineEdit* FindEdit() const { return find_edit_; }
  QLineEdit* ReplaceEdit() const { return replace_edit_; }

 signals:
  void FindNext(const QString& what);
  void Replace(const QString& what, const QString& with);
  void ReplaceAll(const QString& what, const QString& with);

 private:
  void UpdateButtons();

  QLineEdit* find_edit_ = nullptr;
  QLineEdit* replace_edit_ = nullptr;
  QPushButton* find_button_ = nullptr;
  QPushButton* replace_button_ = nullptr;
  QPushButton* replace_all_button_ = nullptr;
};

}  // namespace numora
