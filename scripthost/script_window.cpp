#include "scripthost/script_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/workbench.h"
#include "platform/qt_text.h"
#include "platform/qt_ui_service.h"
#include "platform/text_pane_room.h"
#include "platform/ui_service.h"
#include "scripthost/extension_list.h"
#include "scripthost/pane_text.h"
#include "scripthost/script_counts.h"
#include "scripthost/watchdog.h"

namespace numora {

namespace {

// What a run may have written that the pane has not taken yet, in
// characters: a run that prints faster than the pane shows waits.
constexpr std::size_t kOutputCapacity = std::size_t{1} << 20;
// The most the pane takes at once before the GUI thread turns to its other
// events (the watchdog's box among them).
constexpr std::size_t kFlushPiece = std::size_t{1} << 16;

}  // namespace

TFrmqncom::TFrmqncom(Workbench* wb, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      wb_(wb),
      list_(extension_list::kColCount, extension_list::kInitialRowCount),
      output_(kOutputCapacity, [this] { emit OutputPending(); }),
      pane_limit_(kResultPaneLimit) {
  setObjectName("Frmqncom");
  // Modal to the main window only: the plot and FunTimer windows that the
  // qn2d library opens without a parent must take input while it is open.
  setProperty(kModalToParentProperty, true);
  setWindowTitle("tavrix应用窗口");
  resize(800, 600);
  host_ = std::make_unique<EngineHost>(list_);

  RichEdit1 = new QPlainTextEdit(this);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit2 = new QPlainTextEdit(this);
  RichEdit2->setObjectName("RichEdit2");

  auto* SpeedButton1 = new QPushButton("查看函数库", this);
  SpeedButton1->setObjectName("SpeedButton1");
  auto* SpeedButton2 = new QPushButton("加载扩展库", this);
  SpeedButton2->setObjectName("SpeedButton2");
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });

  auto* side = new QWidget(this);
  auto* side_layout = new QVBoxLayout(side);
  side_layout->addWidget(SpeedButton1);
  side_layout->addWidget(SpeedButton2);
  side_layout->addWidget(BuildReferencePanel(), 1);

  auto* editors = new QSplitter(Qt::Vertical, this);
  editors->addWidget(RichEdit1);
  editors->addWidget(RichEdit2);
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->addWidget(editors, 1);
  layout->addWidget(side);
  setCentralWidget(central);

  BuildMenus();
  connect(this, &TFrmqncom::OutputPending, this, &TFrmqncom::FlushOutput, Qt::QueuedConnection);
  previous_pane_ = SetResultPane(this);
  FormCreate();
}

TFrmqncom::~TFrmqncom() {
  // A run waiting for room in the output goes on without it.
  output_.Close();
  if (watchdog_) watchdog_->Stop();
  if (worker_.joinable()) {
    // A run still going when the program ends: stop it and wait for it.
    host_->InterruptRun();
    worker_.join();
  }
  host_.reset();
  SetResultPane(previous_pane_);
}

void TFrmqncom::BuildMenus() {
  QMenu* file = menuBar()->addMenu("文件");
  QAction* file11 = file->addAction("退出");
  file11->setObjectName("file11");
  connect(file11, &QAction::triggered, this, [this] { file11Click(); });

  QMenu* tool = menuBar()->addMenu("工具");
  QAction* tool1 = tool->addAction("初始化");
  tool1->setObjectName("tool1");
  QAction* tool2 = tool->addAction("计算");
  tool2->setObjectName("tool2");
  QAction* tool3 = tool->addAction("全部清空");
  tool3->setObjectName("tool3");
  connect(tool1, &QAction::triggered, this, [this] { tool1Click(); });
  connect(tool2, &QAction::triggered, this, [this] { tool2Click(); });
  connect(tool3, &QAction::triggered, this, [this] { tool3Click(); });

  QToolBar* bar = addToolBar("ToolBar1");
  bar->setObjectName("ToolBar1");
  QAction* compute = bar->addAction("计算");
  compute->setObjectName("ToolButton计算");
  connect(compute, &QAction::triggered, this, [this] { tool2Click(); });

  BuildCommandMenus(file, file11, tool);
}

void TFrmqncom::FormCreate() {
  host_->SetTimeLimitSeconds(10);
  ReadExampleList();
}

void TFrmqncom::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TFrmqncom::closeEvent(QCloseEvent* event) {
  if (running_ || unloading_) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  FormClose();
}

void TFrmqncom::FormShow() {
  if (running_) return;
  // Shown again after a hide without closing: start from a fresh engine.
  if (host_->Loaded()) host_->UnloadSequence();
  if (host_->LoadSequence()) ShowReferenceData();
  host_->Computing().store(0);
}

void TFrmqncom::FormClose() {
  // Unloading may wait for the user to close a window an extension keeps
  // open; meanwhile this window takes no commands.
  unloading_ = true;
  setEnabled(false);
  host_->UnloadSequence();
  setEnabled(true);
  unloading_ = false;
}

void TFrmqncom::tool1Click() {
  if (running_ || unloading_) return;
  unloading_ = true;
  setEnabled(false);
  host_->ReinitEngine();
  setEnabled(true);
  unloading_ = false;
}

void TFrmqncom::tool3Click() {
  EmptyEditor();
  RichEdit2->clear();
}

void TFrmqncom::file11Click() { close(); }

void TFrmqncom::pup11Click() {
  const QTextCursor c = RichEdit1->textCursor();
  Ui().ShowMessage(CountsMessage(RichEdit1->toPlainText().toStdU16String(), c.selectionStart(),
                                 c.selectionEnd() - c.selectionStart()));
}

void TFrmqncom::SpeedButton1Click() {
  if (wb_) wb_->ShowWindowModal("FrmKZK");
}

void TFrmqncom::SpeedButton2Click() {
  if (!running_ && !unloading_) host_->LoadExtensions();
}

void TFrmqncom::tool2Click() {
  if (running_ || unloading_ || !host_->Loaded()) return;
  running_ = true;
  const int serial = ++run_serial_;
  host_->Computing().store(1);
  host_->WatchdogRunning().store(0);
  // The watchdog asks from its thread; the box is shown on this one.
  watchdog_ =
      std::make_shared<TTestThread>(*host_, std::chrono::seconds(host_->TimeLimitSeconds()), [this, serial] {
        QMetaObject::invokeMethod(
            this, [this, serial] { ShowWatchdogBox(serial); }, Qt::QueuedConnection);
      });
  watchdog_->Start();

  const std::u16string source = RichEdit1->toPlainText().toStdU16String();
  setEnabled(false);
  worker_ = std::thread([this, source] {
    const ComputeOutcome outcome = host_->CompileAndRun(source);
    QMetaObject::invokeMethod(
        this, [this, outcome] { FinishRun(outcome); }, Qt::QueuedConnection);
  });
}

void TFrmqncom::FinishRun(const ComputeOutcome& outcome) {
  if (worker_.joinable()) worker_.join();
  // The rest of the output (at most the buffer's capacity).
  bool more = true;
  while (more) InsertIntoPane(output_.Take(kOutputCapacity, more));
  setEnabled(true);
  if (outcome.kind == ComputeOutcome::Kind::CompileFailed) {
    ShowCompileError(outcome.code, outcome.begin, outcome.end);
  } else if (outcome.kind == ComputeOutcome::Kind::Ran) {
    QTextCursor end(RichEdit2->document());
    end.movePosition(QTextCursor::End);
    RichEdit2->setTextCursor(end);
    RichEdit2->setFocus();
  }
  host_->Computing().store(0);
  // A watchdog still waiting, or with its box open, ends here.
  if (watchdog_) watchdog_->Stop();
  watchdog_.reset();
  CloseWatchdogBox();
  running_ = false;
  emit RunFinished();
}

void TFrmqncom::ShowWatchdogBox(int serial) {
  if (serial != run_serial_ || !running_ || !watchdog_) return;
  std::shared_ptr<TTestThread> watchdog = watchdog_;
  watchdog_box_open_ = true;
  Ui().MessageBox(kWatchdogText, kWatchdogCaption, MsgButtons::Ok, MsgIcon::Information, nullptr);
  watchdog_box_open_ = false;
  watchdog->BoxClosed();
}

void TFrmqncom::CloseWatchdogBox() {
  if (watchdog_box_open_) Ui().CloseMessageBoxes(kWatchdogCaption);
}

void TFrmqncom::ShowCompileError(int32_t, int32_t begin, int32_t end) {
  QTextCursor pane_end(RichEdit2->document());
  pane_end.movePosition(QTextCursor::End);
  RichEdit2->setTextCursor(pane_end);
  RichEdit2->setFocus();
  if (begin >= 0 && end >= begin) {
    const int length = RichEdit1->document()->characterCount() - 1;
    QTextCursor c(RichEdit1->document());
    c.setPosition(std::min<int>(begin, length));
    c.setPosition(std::min<int>(end + 1, length), QTextCursor::KeepAnchor);
    RichEdit1->setTextCursor(c);
  }
  RichEdit1->setFocus();
}

void TFrmqncom::Append(std::u16string_view text) {
  if (text.empty()) return;
  if (QThread::currentThread() == thread()) {
    // Output of an evaluation on this thread (outside a run, nothing is
    // buffered then): it goes to the pane at once.
    bool more = true;
    while (more) InsertIntoPane(output_.Take(kOutputCapacity, more));
    InsertIntoPane(text);
    return;
  }
  output_.Append(text);
}

void TFrmqncom::FlushOutput() {
  bool more = false;
  InsertIntoPane(output_.Take(kFlushPiece, more));
  // The rest after the events queued meanwhile.
  if (more) emit OutputPending();
}

void TFrmqncom::InsertIntoPane(std::u16string_view text) {
  if (text.empty()) return;
  QTextDocument& doc = *RichEdit2->document();
  const QString shown =
      MakeRoomAtEnd(doc, QString::fromStdU16String(PaneLineBreaks(text, after_cr_)), pane_limit_);
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  c.insertText(shown);
}

}  // namespace numora
