// "系统信息": the display, memory, processor and optical drives on show, and
// the volume and space of the drive chosen in the drive list.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "core/system_info.h"
#include "core/system_probe.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace numora {

class TFrmXTXI : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmXTXI(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1 = nullptr;  // system
  QPlainTextEdit* Memo2 = nullptr;  // disk
  QComboBox* DriveComboBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // "确 定"

  // Where the facts come from (the system by default; tests replace them).
  // The display's refresh rate and work area are added from the screen
  // unless the system probe already set them.
  std::function<SystemFacts()> ProbeSystemFacts = ProbeSystem;
  std::function<std::vector<Drive>()> ProbeDrives = ListDrives;
  std::function<DriveFacts(const Drive&)> ProbeDriveFacts = ProbeDrive;

  // On show: Memo1 cleared and filled; the drive list filled.
  void FormShow();
  // A drive chosen: Memo2 cleared and filled for it.
  void DriveComboBox1Change();

  void setVisible(bool visible) override;

 private:
  std::vector<Drive> drives_;
};

}  // namespace numora
