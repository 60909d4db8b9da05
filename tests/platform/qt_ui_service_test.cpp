/*
 * Drives the Qt implementation of the UI service with real widgets, and the scripted one where it
 * prints or shows a modal window. A modal call blocks its caller, so a test arms WhenModalShows
 * first; the timer then fires inside the event loop of the blocking call and plays the user there.
 * What the lambda saw is compared after the call returns. The widgets need a running QApplication,
 * and calls come from its thread except where a worker is the point of the test.
 */
#include "platform/qt_ui_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/scripted_ui.h"
#include "tests/support/scratch_files.h"

namespace numora {
namespace {

// Plays the user on the next modal widget once it is shown.
void WhenModalShows(std::function<void(QWidget*)> act) {
  // The function is copied into the timer's lambda because this call returns before the modal
  // exists; what it captures by reference has to outlive the wait.
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    // The timer may fire before the dialog is up, so it arms itself again until a modal widget
    // appears.
    if (!w) return WhenModalShows(act);
    act(w);
  });
}

// Compares the whole label, mnemonic included, as in "是(&Y)", since text() keeps the ampersand.
// Hidden buttons are passed over, and no match gives null.
QPushButton* ButtonWithText(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

// What Escape answers depends on the button set: Ok alone still gives Ok, sets with a cancel
// button give Cancel, and YesNo, which has none, gives Closed so that dismissing is not taken for
// No.
TEST(QtUiService, MessageBoxesAnswerTheButtonPressedAndTellClosingApart) {
  const struct {
    MsgButtons buttons;
    const char* press;  // nullptr: Escape
    MsgResult result;
  } cases[] = {{MsgButtons::Ok, "确定", MsgResult::Ok},
               {MsgButtons::Ok, nullptr, MsgResult::Ok},
               {MsgButtons::YesNo, "是(&Y)", MsgResult::Yes},
               {MsgButtons::YesNo, "否(&N)", MsgResult::No},
               {MsgButtons::YesNo, nullptr, MsgResult::Closed},
               {MsgButtons::OkCancel, nullptr, MsgResult::Cancel},
               {MsgButtons::YesNoCancel, "取消", MsgResult::Cancel},
               {MsgButtons::YesNoCancel, nullptr, MsgResult::Cancel}};
  QtUiService ui;
  for (const auto& c : cases) {
    QString seen_text, seen_caption;
    int visible_buttons = 0;
    WhenModalShows([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      seen_text = box->text();
      seen_caption = box->windowTitle();
      // Adds one for each visible button. It has to be counted here, because isVisible is false
      // for all of them once the box has closed.
      for (QPushButton* b : box->findChildren<QPushButton*>()) visible_buttons += b->isVisible();
      if (c.press) {
        QPushButton* b = ButtonWithText(box, c.press);
        ASSERT_NE(b, nullptr) << c.press;
        b->click();
      } else {
        QTest::keyClick(box, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(ui.MessageBox("是否去掉当前表格数据?  ", "确认", c.buttons, MsgIcon::Question), c.result)
        << (c.press ? c.press : "Escape");
    EXPECT_EQ(seen_text, QString("是否去掉当前表格数据?  "));
    EXPECT_EQ(seen_caption, QString("确认"));
    EXPECT_EQ(visible_buttons, c.buttons == MsgButtons::Ok            ? 1
                               : c.buttons == MsgButtons::YesNoCancel ? 3
                                                                      : 2);
  }
}

TEST(QtUiService, ACallFromAnotherThreadIsShownByTheGuiThread) {
  QtUiService ui;
  bool box_on_gui_thread = false;
  WhenModalShows([&](QWidget* w) {
    // A widget lives in the thread that created it, so this tells where the service built the box.
    box_on_gui_thread = w->thread() == QApplication::instance()->thread();
    ButtonWithText(w, "是(&Y)")->click();
  });
  std::optional<MsgResult> answer;
  std::string clipboard;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = ui.Confirm("程序还在运行，是否终止计算？", "程序运行监视器！");
    ui.SetClipboardText("from the worker");
    clipboard = ui.ClipboardText();
    // Set last: once the loop below stops turning, nothing would serve a worker call still waiting
    // for the GUI thread.
    done = true;
  });
  // The GUI thread keeps its event loop turning while the worker waits.
  while (!done) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // The join makes the worker's writes to answer and clipboard visible here, so neither needs to
  // be atomic.
  worker.join();
  EXPECT_EQ(answer, MsgResult::Yes);
  EXPECT_TRUE(box_on_gui_thread);
  EXPECT_EQ(clipboard, "from the worker");
}

TEST(QtUiService, InputBoxReportsCancelAndTheAcceptedText) {
  QtUiService ui;
  WhenModalShows([](QWidget* w) {
    auto* d = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QString("插入行"));
    EXPECT_EQ(d->labelText(), QString("输入整数            "));
    EXPECT_EQ(d->textValue(), QString("1"));
    d->setTextValue("5");
    d->accept();
  });
  EXPECT_EQ(ui.InputBox("插入行", "输入整数            ", "1"), "5");

  WhenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(ui.InputBox("插入行", "输入整数", "1"), std::nullopt);
  // The same rejection that gave nullopt above becomes the passed default when asked through
  // InputBoxOrDefault.
  WhenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(ui.InputBoxOrDefault("插入行", "输入整数", "1"), "1");
}

TEST(QtUiService, ShowModalRunsDialogsAndPlainWindowsUntilTheyClose) {
  QtUiService ui;
  QDialog dialog;
  WhenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->done(7); });
  EXPECT_EQ(ui.ShowModal(&dialog), 7);

  QWidget window;
  window.setObjectName("JG");
  WhenModalShows([](QWidget* w) {
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    // A plain window has no result code like the 7 given to done(), so it leaves its answer in
    // this property before closing.
    w->setProperty(kModalResultProperty, 2);
    w->close();
  });
  EXPECT_EQ(ui.ShowModal(&window), 2);
  EXPECT_FALSE(window.isVisible());
  // Modality is lent for the call only: application-modal while shown, as checked above, and back
  // to NonModal afterwards.
  EXPECT_EQ(window.windowModality(), Qt::NonModal);

  // On the heap because deleteLater destroys it from within the loop ShowModal waits in; the
  // pointer is dead after the call.
  auto* doomed = new QWidget;
  WhenModalShows([](QWidget* w) { w->deleteLater(); });
  EXPECT_EQ(ui.ShowModal(doomed), 0);  // a window destroyed while shown ends the wait
  EXPECT_EQ(ui.ShowModal(nullptr), 0);
}

// The progress dialog of long work belongs to its owner; its cancel button
// makes the next Advance answer "stop", and it goes with its object.
TEST(QtUiService, TheProgressDialogTellsTheWorkToStopOnceCancelled) {
  QtUiService ui;
  QWidget owner;
  std::unique_ptr<ProgressDialog> progress = ui.BeginProgress("正在打开文件：t.txt", &owner);
  EXPECT_TRUE(progress->Advance(0.25));
  auto* dialog = owner.findChild<QProgressDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->labelText(), QString("正在打开文件：t.txt"));
  // Advance takes the share of work done, so 0.25 stands at a quarter of whatever maximum the
  // dialog uses.
  EXPECT_EQ(dialog->value(), dialog->maximum() / 4);
  EXPECT_TRUE(progress->Advance(0.5));
  dialog->cancel();
  EXPECT_FALSE(progress->Advance(0.75));
  progress.reset();
  // No events run between the reset and this search, so the widget must be gone at once, not by a
  // deferred delete.
  EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);
}

// The input alternates labels and patterns, split by "|". Each pair becomes "label (patterns)"
// with ";" turned into a blank, and pairs are joined by ";;". A label keeps its own brackets,
// hence the doubled "(*.txt)"; one without a pattern is dropped.
TEST(QtUiService, FileFiltersTurnIntoQtsForm) {
  const struct {
    const char* filter;
    const char* qt;
  } cases[] = {{"", ""},
               {"文本文件(*.txt)|*.txt", "文本文件(*.txt) (*.txt)"},
               {"数据|*.txt;*.dat|所有文件|*.*", "数据 (*.txt *.dat);;所有文件 (*.*)"},
               {"dangling", ""}};
  for (const auto& c : cases) EXPECT_EQ(QtFileFilter(c.filter), QString(c.qt)) << c.filter;
}

TEST(QtUiService, PrintsAJobOnTheSharedPrinter) {
  testing::ScratchFolder dir;
  QtUiService ui;
  // Settings made on the service's own printer must carry over to Print. Writing a PDF file spares
  // the test a real device.
  ui.Printer().setOutputFormat(QPrinter::PdfFormat);
  ui.Printer().setOutputFileName(QString::fromStdString(dir.File("out.pdf")));
  int pages_painted = 0;
  const PrintJob job{"表格", [&](QPrinter& p) {
                       QPainter painter(&p);
                       painter.drawText(100, 100, "1\t2");
                       ++pages_painted;
                     }};
  EXPECT_TRUE(ui.Print(job));
  EXPECT_EQ(pages_painted, 1);
  EXPECT_EQ(ui.Printer().docName(), QString("表格"));
  EXPECT_EQ(testing::ReadBytes(dir.File("out.pdf")).substr(0, 5), "%PDF-");
}

TEST(QtUiService, ClipboardCarriesTextAndPictures) {
  QtUiService ui;
  ui.SetClipboardText("1\t2\r\n3\t4\r\n");
  EXPECT_EQ(ui.ClipboardText(), "1\t2\r\n3\t4\r\n");
  ui.SetClipboardText("");
  EXPECT_EQ(ui.ClipboardText(), "");
  // Unequal sides, so that swapped width and height would show.
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ui.SetClipboardImage(picture);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(4, 3));
}

TEST(ScriptedUiPrinting, PreviewAndPrintPaintTheJobIntoAPdf) {
  testing::ScratchFolder dir;
  ScriptedUi ui;
  ui.ExpectPrinterSetup(false)
      .ExpectPrintPreview(dir.File("preview.pdf"))
      .ExpectPrint(true, dir.File("p.pdf"));
  int painted = 0;
  const PrintJob job{"表格", [&](QPrinter& p) {
                       QPainter painter(&p);
                       painter.drawText(10, 10, "x");
                       ++painted;
                     }};
  EXPECT_FALSE(ui.PrinterSetup(nullptr));
  ui.PrintPreview(job, nullptr);
  EXPECT_TRUE(ui.Print(job));
  // One painting for the preview and one for the print; the setup call paints nothing.
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(testing::ReadBytes(dir.File("p.pdf")).substr(0, 5), "%PDF-");
  EXPECT_TRUE(ui.Verify());
}

TEST(ScriptedUiModal, TheTestPlaysTheUserOnTheNamedWindow) {
  ScriptedUi ui;
  QWidget dialog;
  dialog.setObjectName("FrmZD");
  ui.ExpectModal("FrmZD", [](QWidget* w) {
    w->setProperty("OkFlag", 1);
    return 1;
  });
  EXPECT_EQ(ui.ShowModal(&dialog), 1);
  EXPECT_EQ(dialog.property("OkFlag").toInt(), 1);

  std::vector<std::string> failures;
  {
    ScriptedUi strict([&](const std::string& m) { failures.push_back(m); });
    // The window shown is named FrmZD, so this expectation cannot match. The block ends before the
    // count is checked, so a second report from the destructor would show up too.
    strict.ExpectModal("JG");
    strict.ShowModal(&dialog);
  }
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("[JG]"), std::string::npos) << failures[0];
}

}  // namespace
}  // namespace numora
