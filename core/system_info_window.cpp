/*
 * Builds the system information dialog and fills it from three replaceable probe functions.
 * Showing it while it is not visible runs the system probe and the drive listing again. The facts
 * become lines in the first memo, and the drives stay in drives_ in the same order as the list
 * entries. Choosing an entry uses its index to find the drive, which is then probed for the second
 * memo. The probes run on the calling thread, so the dialog appears only after they return.
 */
#include "core/system_info_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>

#include "platform/qt_text.h"

namespace numora {

namespace {

void Fill(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
  memo->clear();
  for (const std::string& line : lines) memo->appendPlainText(Q(line));
  // Appending can leave a long text scrolled to its end; this brings the first line back into
  // view.
  memo->moveCursor(QTextCursor::Start);
}

QPlainTextEdit* ReadOnlyMemo(const char* name, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  return memo;
}

}  // namespace

TFrmXTXI::TFrmXTXI(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmXTXI");
  setWindowTitle("系统信息");

  auto* system = new QGroupBox("系统参数：", this);
  system->setObjectName("GroupBox1");
  Memo1 = ReadOnlyMemo("Memo1", system);
  auto* system_layout = new QVBoxLayout(system);
  system_layout->addWidget(Memo1);

  auto* disk = new QGroupBox("磁盘参数：", this);
  disk->setObjectName("GroupBox2");
  DriveComboBox1 = new QComboBox(disk);
  DriveComboBox1->setObjectName("DriveComboBox1");
  Memo2 = ReadOnlyMemo("Memo2", disk);
  auto* disk_layout = new QVBoxLayout(disk);
  disk_layout->addWidget(DriveComboBox1);
  disk_layout->addWidget(Memo2);

  Button1 = new QPushButton("确 定", this);
  Button1->setObjectName("Button1");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(system, 1);
  layout->addWidget(disk, 1);
  layout->addLayout(buttons);
  resize(520, 460);

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  // Qt sends activated only for a user's choice, also when the same entry is picked again, so
  // picking it again probes the drive afresh.
  connect(DriveComboBox1, &QComboBox::activated, this, [this](int) { DriveComboBox1Change(); });
}

void TFrmXTXI::FormShow() {
  SystemFacts facts = ProbeSystemFacts ? ProbeSystemFacts() : SystemFacts{};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    if (facts.refresh_rate_hz == 0)
      facts.refresh_rate_hz = static_cast<int>(std::lround(screen->refreshRate()));
    // The edges are taken from the screen only when both are 0. They are exclusive: an area at y
    // 30 with height 1050 gives 1080, where QRect::bottom() would give 1079.
    if (facts.work_area_bottom == 0 && facts.work_area_right == 0) {
      const QRect area = screen->availableGeometry();
      facts.work_area_bottom = area.y() + area.height();
      facts.work_area_right = area.x() + area.width();
    }
  }
  Fill(Memo1, SystemInfoLines(facts));

  drives_ = ProbeDrives ? ProbeDrives() : std::vector<Drive>{};
  // Clearing and refilling moves the current index; the blocker keeps the box from signalling
  // while its entries and drives_ are out of step.
  const QSignalBlocker quiet(DriveComboBox1);
  DriveComboBox1->clear();
  for (const Drive& d : drives_) {
    const QString where = Q(d.mount_point.empty() ? d.device : d.mount_point);
    DriveComboBox1->addItem(QString("%1: [%2]").arg(QChar::fromLatin1(d.letter).toLower(), where));
  }
}

void TFrmXTXI::DriveComboBox1Change() {
  Memo2->clear();
  const int index = DriveComboBox1->currentIndex();
  // The index is -1 when the list is empty or nothing is chosen; the memo then stays cleared.
  if (index < 0 || index >= static_cast<int>(drives_.size())) return;
  const Drive& drive = drives_[static_cast<std::size_t>(index)];
  Fill(Memo2, DiskInfoLines(ProbeDriveFacts ? ProbeDriveFacts(drive) : DriveFacts{}));
}

void TFrmXTXI::setVisible(bool visible) {
  // Tested before the base call, which makes the dialog visible; a repeated show of a visible
  // dialog does not probe again.
  if (visible && !isVisible()) FormShow();
  QDialog::setVisible(visible);
}

}  // namespace numora
