// DlgFunTimer "FunTimer 计时器设置": per timer its interval and the name of
// its global function with "开始" and "结束"; "全部开始", "全部结束" and
// "清除输出" below. Modeless, owned by the FunTimer window.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace numora::plot2d {

class FunTimerWindow;

class FunTimerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FunTimerDialog(FunTimerWindow& window);
  ~FunTimerDialog() override;

  // Controls of timer 1..3 (index 0..2).
  std::array<QLineEdit*, 3> interval_edits{};
  std::array<QLineEdit*, 3> name_edits{};
  std::array<QPushButton*, 3> start_buttons{};
  std::array<QPushButton*, 3> stop_buttons{};
  QPushButton* start_all = nullptr;
  QPushButton* stop_all = nullptr;
  QPushButton* clear_output = nullptr;

  void Start(int id);
  void Stop(int id);

 private:
  FunTimerWindow& window_;
};

}  // namespace numora::plot2d
