// The tips window "日积月累": one tip at a time, "下一条" for the next, and the
// check box that decides whether the window is shown at start.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace numora {

class TFrmTip : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmTip(QWidget* parent = nullptr);

  QCheckBox* CheckBox1 = nullptr;
  QLabel* Label3 = nullptr;
  // Index of the next tip "下一条" shows.
  int Tag = 0;

  void NextClick();  // "下一条"
  // The check box's click: remembers the choice in "MyINI".
  void CheckBox1Click();

  void setVisible(bool visible) override;
};

}  // namespace numora
