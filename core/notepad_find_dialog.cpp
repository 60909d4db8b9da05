/*
 * Builds one dialog in two shapes from the same constructor and reports button clicks as signals,
 * without searching anything itself. The replace widgets are created only for Kind::Replace and
 * otherwise stay null, so later code tests those pointers instead of remembering the kind. Each
 * edit of the find text re-evaluates which buttons are enabled.
 */
#include "core/notepad_find_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace numora {

NotepadFindDialog::NotepadFindDialog(Kind kind, QWidget* parent) : QDialog(parent) {
  const bool replace = kind == Kind::Replace;
  setObjectName(replace ? "ReplaceDialog1" : "FindDialog1");
  setWindowTitle(replace ? "替换" : "查找");
  setModal(false);

  auto* fields = new QGridLayout;
  find_edit_ = new QLineEdit(this);
  find_edit_->setObjectName("FindEdit");
  fields->addWidget(new QLabel("查找内容:", this), 0, 0);
  fields->addWidget(find_edit_, 0, 1);
  if (replace) {
    replace_edit_ = new QLineEdit(this);
    replace_edit_->setObjectName("ReplaceEdit");
    fields->addWidget(new QLabel("替换为:", this), 1, 0);
    fields->addWidget(replace_edit_, 1, 1);
  }

  auto* buttons = new QVBoxLayout;
  find_button_ = new QPushButton("查找下一个", this);
  find_button_->setObjectName("FindButton");
  // Enter in a text field presses this button, so it searches and never replaces, in both kinds.
  find_button_->setDefault(true);
  buttons->addWidget(find_button_);
  // The text is read at the click, so the signal carries what the field holds then.
  connect(find_button_, &QPushButton::clicked, this, [this] { emit FindNext(FindText()); });
  if (replace) {
    replace_button_ = new QPushButton("替换", this);
    replace_button_->setObjectName("ReplaceButton");
    replace_all_button_ = new QPushButton("全部替换", this);
    replace_all_button_->setObjectName("ReplaceAllButton");
    buttons->addWidget(replace_button_);
    buttons->addWidget(replace_all_button_);
    connect(replace_button_, &QPushButton::clicked, this,
            [this] { emit Replace(FindText(), ReplaceText()); });
    connect(replace_all_button_, &QPushButton::clicked, this,
            [this] { emit ReplaceAll(FindText(), ReplaceText()); });
  }
  auto* cancel = new QPushButton("取消", this);
  cancel->setObjectName("CancelButton");
  buttons->addWidget(cancel);
  buttons->addStretch();
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);

  // Installed on the dialog, this layout takes ownership of the two inner layouts, which were
  // created without a parent.
  auto* layout = new QGridLayout(this);
  layout->addLayout(fields, 0, 0);
  layout->addLayout(buttons, 0, 1);

  // Nothing to look for: the buttons wait for a find text.
  connect(find_edit_, &QLineEdit::textChanged, this, &NotepadFindDialog::UpdateButtons);
  // Called once by hand, since textChanged has not fired for the field's initial empty text.
  UpdateButtons();
}

QString NotepadFindDialog::FindText() const { return find_edit_->text(); }

// Empty in the find dialog, which has no such field, and also when the user left it blank; a blank
// replacement is still sent and disables nothing.
QString NotepadFindDialog::ReplaceText() const { return replace_edit_ ? replace_edit_->text() : QString(); }

void NotepadFindDialog::UpdateButtons() {
  // Blanks count as find text: a single space enables the buttons.
  const bool any = !find_edit_->text().isEmpty();
  find_button_->setEnabled(any);
  if (replace_button_) replace_button_->setEnabled(any);
  if (replace_all_button_) replace_all_button_->setEnabled(any);
}

}  // namespace numora
