/*
 * Answers requests for dialogs, printing, the desktop and the clipboard with Qt. A dialog method
 * that finds itself off the GUI thread calls itself again through CallOnGuiThread; the second
 * entry passes the check, does the work, and its result travels back to the blocked caller.
 * Message boxes are listed in open_boxes_ while they run, so CloseMessageBoxes can end them from
 * inside their event loops. Set-up, preview and print share one lazily made QPrinter, so settings
 * chosen in one hold for the next.
 */
#include "platform/qt_ui_service.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <type_traits>

#include "platform/qt_text.h"

namespace numora {

namespace {

QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Error:
      return QMessageBox::Critical;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher : public QObject {
 public:
  explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

// Dialogs and the clipboard belong to the GUI thread. A call from another
// thread (a script run, a plug-in's evaluation) is carried over to the GUI
// thread and waited for; the GUI thread keeps its event loop running meanwhile.
bool OnGuiThread() {
  // Without an application object there is no thread to hand over to, so the call runs where it
  // is.
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// Call this off the GUI thread only: a blocking queued call from that thread to itself would wait
// for ever. As the caller stands still until f has run, f may capture the caller's arguments and
// locals by reference.
template <typename F>
auto CallOnGuiThread(F f) -> decltype(f()) {
  using R = decltype(f());
  if constexpr (std::is_void_v<R>) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), f, Qt::BlockingQueuedConnection);
  } else {
    // Spares R a default constructor. For a cancelled file dialog R is itself an optional: the
    // outer one is filled, the inner one is empty, and the inner one is returned.
    std::optional<R> result;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { result.emplace(f()); }, Qt::BlockingQueuedConnection);
    return std::move(*result);
  }
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(request.owner, Q(request.title), Q(request.initial_dir));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QString filter = QtFileFilter(request.filter);
  if (!filter.isEmpty()) {
    const QStringList filters = filter.split(";;");
    dialog.setNameFilters(filters);
    // filter_index counts from 1: 2 selects filters[1], while 0 or a number past the end leaves
    // the dialog's own choice.
    const int index = request.filter_index - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  if (!request.default_extension.empty()) dialog.setDefaultSuffix(Q(request.default_extension));
  if (!request.file_name.empty()) dialog.selectFile(Q(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return S(dialog.selectedFiles().first());
}

}  // namespace

// Reads the text in pairs of description and patterns. "Data|*.txt;*.csv|All|*" splits into four
// parts and gives "Data (*.txt *.csv);;All (*)". A last description without patterns is dropped,
// and blanks around a pattern are trimmed.
QString QtFileFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    out << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return out.join(";;");
}

QtUiService::QtUiService() = default;
QtUiService::~QtUiService() = default;

// Closes every open box with this caption, not just the innermost. reject() only asks a box's
// event loop to end; the box leaves open_boxes_ later, when exec() returns in ShowMessageBox, so
// the list does not change under this loop.
void QtUiService::CloseMessageBoxes(std::string_view caption) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { CloseMessageBoxes(caption); });
  const QString title = Q(caption);
  for (QMessageBox* box : open_boxes_)
    if (box->windowTitle() == title) box->reject();
}

MsgResult QtUiService::ShowMessageBox(const MessageBoxRequest& request) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return ShowMessageBox(request); });
  QMessageBox box(ToQt(request.icon), Q(request.caption), Q(request.text), QMessageBox::NoButton,
                  request.owner);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (request.buttons) {
    case MsgButtons::Ok:
      ok = box.addButton("确定", QMessageBox::AcceptRole);
      break;
    case MsgButtons::OkCancel:
      ok = box.addButton("确定", QMessageBox::AcceptRole);
      cancel = box.addButton("取消", QMessageBox::RejectRole);
      break;
    case MsgButtons::YesNo:
      yes = box.addButton("是(&Y)", QMessageBox::YesRole);
      no = box.addButton("否(&N)", QMessageBox::NoRole);
      break;
    case MsgButtons::YesNoCancel:
      yes = box.addButton("是(&Y)", QMessageBox::YesRole);
      no = box.addButton("否(&N)", QMessageBox::NoRole);
      cancel = box.addButton("取消", QMessageBox::RejectRole);
      break;
  }
  // Escape and the title bar's close button: Cancel when there is one, OK on
  // a plain message, otherwise "closed", told apart from No by a hidden button.
  QPushButton* closer = nullptr;
  if (cancel) {
    box.setEscapeButton(cancel);
  } else if (ok) {
    box.setEscapeButton(ok);
  } else {
    // Without this button Qt would take the only button with the No role as the one for Escape.
    closer = box.addButton(QMessageBox::Cancel);
    closer->hide();
    box.setEscapeButton(closer);
  }
  // The list holds the address of a local, so the entry must go again before this method returns.
  // A box opened from within exec()'s event loop is added behind this one.
  open_boxes_.push_back(&box);
  box.exec();
  open_boxes_.erase(std::find(open_boxes_.begin(), open_boxes_.end(), &box));
  const QAbstractButton* clicked = box.clickedButton();
  // Tested first because unused button pointers are null too: on a Yes/No box a null clicked would
  // otherwise equal ok and be reported as Ok. A box ended by CloseMessageBoxes has no clicked
  // button and comes out here.
  if (!clicked) return MsgResult::Closed;
  if (clicked == ok) return MsgResult::Ok;
  if (clicked == cancel) return MsgResult::Cancel;
  if (clicked == yes) return MsgResult::Yes;
  if (clicked == no) return MsgResult::No;
  return MsgResult::Closed;
}

std::optional<std::string> QtUiService::ShowInputBox(const InputBoxRequest& request) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return ShowInputBox(request); });
  QInputDialog dialog(request.owner);
  dialog.setWindowTitle(Q(request.caption));
  dialog.setLabelText(Q(request.prompt));
  dialog.setTextValue(Q(request.default_text));
  dialog.setOkButtonText("确定");
  dialog.setCancelButtonText("取消");
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return S(dialog.textValue());
}

std::optional<std::string> QtUiService::GetOpenFileName(const FileDialogRequest& request) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return GetOpenFileName(request); });
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtUiService::GetSaveFileName(const FileDialogRequest& request) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return GetSaveFileName(request); });
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<FontChoice> QtUiService::ChooseFont(const FontChoice& initial, QWidget* owner) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return ChooseFont(initial, owner); });
  QFont font(Q(initial.family));
  if (initial.point_size > 0) font.setPointSize(initial.point_size);
  font.setBold(initial.bold);
  font.setItalic(initial.italic);
  font.setUnderline(initial.underline);
  font.setStrikeOut(initial.strike_out);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, owner);
  if (!ok) return std::nullopt;
  FontChoice result = initial;
  result.family = S(chosen.family());
  // pointSize() is -1 for a font sized in pixels; the caller's size is then kept.
  result.point_size = chosen.pointSize() > 0 ? chosen.pointSize() : initial.point_size;
  result.bold = chosen.bold();
  result.italic = chosen.italic();
  result.underline = chosen.underline();
  result.strike_out = chosen.strikeOut();
  return result;
}

std::optional<std::uint32_t> QtUiService::ChooseColor(std::uint32_t initial_rgb, QWidget* owner) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return ChooseColor(initial_rgb, owner); });
  const QColor chosen = QColorDialog::getColor(QColor::fromRgb(initial_rgb & 0xFFFFFFu), owner);
  if (!chosen.isValid()) return std::nullopt;
  // rgb() carries the alpha in its top byte: opaque red is 0xFFFF0000 and is returned as 0xFF0000.
  return static_cast<std::uint32_t>(chosen.rgb()) & 0xFFFFFFu;
}

// A QDialog runs its own exec() and returns its code. Another window is shown while a local event
// loop runs until it is hidden or destroyed; whoever hides it sets kModalResultProperty
// beforehand. Its old modality is put back afterwards, so a later plain show() behaves as before.
int QtUiService::ShowModal(QWidget* window) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return ShowModal(window); });
  if (!window) return 0;
  if (auto* dialog = qobject_cast<QDialog*>(window)) return dialog->exec();
  // Code run by the loop may delete the window; the guard then turns null and the window is not
  // touched again.
  QPointer<QWidget> guard(window);
  const Qt::WindowModality old_modality = window->windowModality();
  const bool to_parent = window->parentWidget() && window->property(kModalToParentProperty).toBool();
  window->setWindowModality(to_parent ? Qt::WindowModal : Qt::ApplicationModal);
  // Clears the result of an earlier showing, so that closing without a choice returns 0.
  window->setProperty(kModalResultProperty, 0);
  QEventLoop loop;
  HideWatcher watcher(loop);
  window->installEventFilter(&watcher);
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->show();
  window->raise();
  window->activateWindow();
  // If the window was hidden again while being shown, quit() came before the loop ran and had no
  // effect; entering the loop now would wait for an event that has passed.
  if (window->isVisible()) loop.exec(QEventLoop::DialogExec);
  if (!guard) return 0;
  window->removeEventFilter(&watcher);
  window->setWindowModality(old_modality);
  return window->property(kModalResultProperty).toInt();
}

void QtUiService::ShowReport(ReportKind, QWidget* window) { ShowModal(window); }

bool QtUiService::OpenWithDesktop(const std::string& path) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return OpenWithDesktop(path); });
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

QPrinter& QtUiService::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool QtUiService::PrinterSetup(QWidget* owner) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return PrinterSetup(owner); });
  QPrintDialog dialog(&Printer(), owner);
  dialog.setWindowTitle("打印设置");
  return dialog.exec() == QDialog::Accepted;
}

void QtUiService::PrintPreview(const PrintJob& job, QWidget* owner) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return PrintPreview(job, owner); });
  QPrinter& printer = Printer();
  printer.setDocName(Q(job.title));
  QPrintPreviewDialog preview(&printer, owner);
  // Qt emits this each time the pages must be made, so paint may run more than once per preview.
  // job is held by reference, which is enough because exec() returns only after the preview has
  // closed.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&job](QPrinter* p) {
    if (job.paint) job.paint(*p);
  });
  preview.exec();
}

bool QtUiService::Print(const PrintJob& job) {
  if (!OnGuiThread()) return CallOnGuiThread([&] { return Print(job); });
  QPrinter& printer = Printer();
  printer.setDocName(Q(job.title));
  if (job.paint) job.paint(printer);
  return printer.printerState() != QPrinter::Error;
}

std::string QtUiService::ClipboardText() { return S(QGuiApplication::clipboard()->text()); }

void QtUiService::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
}

void QtUiService::SetClipboardImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

void QtUiService::Beep() { QApplication::beep(); }

namespace {

// QProgressDialog shows itself once the work has lasted its minimum duration
// (and looks like lasting longer); from then on each new value lets the
// events through, the cancel button's included. Application-modal, so
// nothing else is started meanwhile.
class QtProgress : public ProgressDialog {
 public:
  static constexpr int kSteps = 1000;

  QtProgress(std::string_view text, QWidget* owner) : dialog_(Q(text), "取消", 0, kSteps, owner) {
    dialog_.setWindowTitle(Q(kAppTitle));
    dialog_.setWindowModality(Qt::ApplicationModal);
    dialog_.setMinimumDuration(1000);
    // With these two off, reaching kSteps neither hides nor resets the dialog; it stays until it
    // is cancelled or destroyed.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);  // the clock starts
  }

  bool Advance(double fraction) override {
    if (dialog_.wasCanceled()) return false;  // not shown again
    // A fraction of 0.25 becomes step 250; values outside 0 to 1 are clamped, so 1.2 gives 1000.
    const int value = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kSteps);
    if (value != dialog_.value()) dialog_.setValue(value);
    if (dialog_.isVisible()) QCoreApplication::processEvents();
    return !dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

// Work on another thread has no dialog.
class NoProgress : public ProgressDialog {
 public:
  bool Advance(double) override { return true; }
};

}  // namespace

std::unique_ptr<ProgressDialog> QtUiService::BeginProgress(std::string_view text, QWidget* owner) {
  // Not handed over like the dialogs: the caller would go on to call Advance from its own thread,
  // where the widget must not be touched.
  if (!OnGuiThread()) return std::make_unique<NoProgress>();
  return std::make_unique<QtProgress>(text, owner);
}

}  // namespace numora
