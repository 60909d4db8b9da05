// The script window offscreen: loading on show, runs on a thread of their
// own with output appended to the result pane, compile errors selected in the
// editor, and the watchdog's box.
#include "scripthost/script_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTimer>

#include "host_fixture.h"
#include "outside/engine/compile_error_codes.h"
#include "platform/grid_view.h"
#include "platform/qt_ui_service.h"
#include "platform/scripted_ui.h"
#include "platform/text_pane_room.h"
#include "scripthost/compile_errors.h"
#include "scripthost/extension_list.h"
#include "scripthost/extension_list_window.h"
#include "scripthost/watchdog.h"

namespace numora {
namespace {

using namespace extension_list;

class ScriptWindowTest : public ::testing::Test {
 protected:
  ScriptWindowTest() : installed_(ui_) {
    folder_.AddEngine();
    window_ = std::make_unique<TFrmqncom>();
    window_->show();
  }
  ~ScriptWindowTest() override {
    window_->close();
    window_.reset();
  }

  // Runs the editor's text and waits for the run to end.
  void Compute(const QString& source) {
    window_->RichEdit1->setPlainText(source);
    QSignalSpy finished(window_.get(), &TFrmqncom::RunFinished);
    window_->tool2Click();
    EXPECT_TRUE(window_->Running());
    EXPECT_FALSE(window_->isEnabled());
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(window_->Running());
    EXPECT_TRUE(window_->isEnabled());
  }

  hosttest::ProgramFolder folder_;
  ScriptedUi ui_;
  ScopedUi installed_;
  std::unique_ptr<TFrmqncom> window_;
};

TEST_F(ScriptWindowTest, ShowingLoadsAndClosingFrees) {
  EXPECT_TRUE(window_->Host().Loaded());
  EXPECT_EQ(window_->Host().TimeLimitSeconds(), 10);
  EXPECT_EQ(window_->ExtensionList().Cell(kNameCol, 1), "qndata32w.dll");
  EXPECT_EQ(window_->ExtensionList().Cell(kStatusCol, 1), kLoaded);
  window_->close();
  EXPECT_FALSE(window_->Host().Loaded());
  window_->show();
  EXPECT_TRUE(window_->Host().Loaded());
}

TEST_F(ScriptWindowTest, OutputIsAppendedToTheResultPane) {
  window_->RichEdit2->setPlainText("earlier");
  Compute("f(x) = x*2;\nf(21);\nprint(\"hi\");");
  EXPECT_EQ(window_->RichEdit2->toPlainText(), "earlier\n\n编译计算模块：0，成功！\n\n42hi\n0");
  EXPECT_EQ(window_->RichEdit2->textCursor().position(),
            window_->RichEdit2->document()->characterCount() - 1);
}

TEST_F(ScriptWindowTest, ALoneCarriageReturnIsALineBreak) {
  // It used to be dropped: "line1line2".
  Compute("print(\"line1\\rline2\\r\\n\", \"a\\r\", \"\\nb\");");
  EXPECT_TRUE(window_->RichEdit2->toPlainText().endsWith("！\nline1\nline2\na\nb\n0"))
      << window_->RichEdit2->toPlainText().toStdString();
}

// Records when the watchdog's box is asked for.
class TimingUi : public ScriptedUi {
 public:
  MsgResult ShowMessageBox(const MessageBoxRequest& request) override {
    if (request.caption == kWatchdogCaption && !box_at) box_at = std::chrono::steady_clock::now();
    return ScriptedUi::ShowMessageBox(request);
  }
  std::optional<std::chrono::steady_clock::time_point> box_at;
};

TEST_F(ScriptWindowTest, APrintingLoopCannotHoldBackTheWatchdogOrExhaustMemory) {
  // Before, the pane took all the output at once, unbounded, and the box
  // came only after the output: with a 2 s limit at 17 s and 3.4 GB.
  TimingUi timing;
  ScopedUi installed(timing);
  timing.ExpectMessage(std::string(kWatchdogText), std::string(kWatchdogCaption), MsgButtons::Ok,
                       MsgIcon::Information, MsgResult::Ok);
  window_->Host().SetTimeLimitSeconds(1);
  const auto start = std::chrono::steady_clock::now();
  Compute("flood(: i) = while(1, print(\"line \", i, \"\\r\\n\"), i++), i; flood();");
  ASSERT_TRUE(timing.box_at.has_value());
  EXPECT_LT(*timing.box_at - start, std::chrono::milliseconds(2500));
  EXPECT_TRUE(timing.Verify());
  // Bounded on the way and in the pane.
  EXPECT_LE(window_->PendingOutput().Largest(), std::size_t{1} << 20);
  const QString text = window_->RichEdit2->toPlainText();
  EXPECT_LE(static_cast<std::size_t>(text.size()), kResultPaneLimit);
  EXPECT_TRUE(text.contains("用户中断了Tavrix运行。"));
}

TEST_F(ScriptWindowTest, AFullResultPaneDropsItsOldestTextAndShowsTheNewest) {
  window_->SetPaneLimit(1000);
  const QString note = QString::fromStdU16String(std::u16string(kPaneTrimmedNote));
  Compute("f(: i) = while(i < 300, print(\"0123456789\"), i++); f(); print(\"after\");");
  QString text = window_->RichEdit2->toPlainText();
  EXPECT_LE(text.size(), 1000);
  EXPECT_TRUE(text.startsWith(note)) << text.toStdString();
  EXPECT_TRUE(text.endsWith("0123456789\n0after\n0")) << text.right(80).toStdString();
  EXPECT_FALSE(text.contains("编译计算模块"));  // the oldest line went first
  // The next runs show their compile line and their errors, the note once.
  Compute("print(\"more\");");
  Compute("1 + ;");
  text = window_->RichEdit2->toPlainText();
  EXPECT_LE(text.size(), 1000);
  EXPECT_TRUE(text.contains("more\n0"));
  EXPECT_TRUE(text.contains("编译计算模块：0，失败！"));
  EXPECT_EQ(text.count(note.trimmed()), 1);
  // Emptied, the pane starts afresh.
  window_->tool3Click();
  Compute("print(\"more\");");
  EXPECT_TRUE(window_->RichEdit2->toPlainText().endsWith("more\n0"));
  EXPECT_FALSE(window_->RichEdit2->toPlainText().contains(note.trimmed()));
}

TEST_F(ScriptWindowTest, APrintLoopThatFillsThePaneStillShowsTheInterruptionAndLaterRuns) {
  // The pane used to stop at its limit: the watchdog's message and every
  // later run's lines were left out until it was emptied.
  window_->SetPaneLimit(20000);
  window_->Host().SetTimeLimitSeconds(1);
  ui_.ExpectMessage(std::string(kWatchdogText), std::string(kWatchdogCaption), MsgButtons::Ok,
                    MsgIcon::Information, MsgResult::Ok);
  Compute("flood(: i) = while(1, print(\"line \", i, \"\\r\\n\"), i++), i; flood();");
  EXPECT_TRUE(ui_.Verify());
  QString text = window_->RichEdit2->toPlainText();
  EXPECT_LE(text.size(), 20000);
  EXPECT_TRUE(text.startsWith(QString::fromStdU16String(std::u16string(kPaneTrimmedNote))));
  EXPECT_TRUE(text.endsWith("运行错误！用户中断了Tavrix运行。（错误代码：0，级别：6）\n"))
      << text.right(200).toStdString();
  Compute("1 # 2;");
  text = window_->RichEdit2->toPlainText();
  EXPECT_LE(text.size(), 20000);
  EXPECT_TRUE(text.endsWith("\n编译计算模块：0，失败！\n" +
                            QString::fromStdU16String(std::u16string(CompileErrorText(7)))))
      << text.right(200).toStdString();
}

// The process's resident memory now and at its peak, in bytes (0 when
// /proc/self/status cannot be read).
struct Resident {
  long long now = 0, peak = 0;
};
Resident ReadResident() {
  Resident r;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long long kb = 0;
    if (key == "VmRSS:" && status >> kb) r.now = kb * 1024;
    if (key == "VmHWM:" && status >> kb) r.peak = kb * 1024;
  }
  return r;
}

TEST_F(ScriptWindowTest, ALongLibraryLoopEndsSoonAfterTheStop) {
  // Before, printing ten million labelled lines went on for minutes after
  // the box (the window disabled meanwhile), and the products some 20 s.
  folder_.Link(NUMORA_DLL_DIR "/QnMath32W.dll", "dll/QnMath32W.dll");
  window_->close();
  window_->show();
  window_->Host().SetTimeLimitSeconds(1);
  struct Case {
    const char* source;
    long long peak_growth_mb;  // the objects the script makes, and the pane's text
  };
  for (const Case& c : {
           Case{"math::outm(math::array(1e7, 1), 6, 1, 1);", 80 + 200},
           Case{"f(: A, B) = A = math::ones(4000,1000), B = math::ones(1000,4000), math::mmul(A, B); f();",
                2 * 32 + 2 * 128 + 100},
       }) {
    SCOPED_TRACE(c.source);
    ui_.ExpectMessage(std::string(kWatchdogText), std::string(kWatchdogCaption), MsgButtons::Ok,
                      MsgIcon::Information, MsgResult::Ok);
    window_->tool3Click();
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak afresh, where the system allows
    const Resident before = ReadResident();
    const auto start = std::chrono::steady_clock::now();
    Compute(c.source);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Resident after = ReadResident();
    EXPECT_TRUE(ui_.Verify());
    EXPECT_TRUE(window_->RichEdit2->toPlainText().endsWith(
        "运行错误！用户中断了Tavrix运行。（错误代码：0，级别：6）\n"));
    EXPECT_LT(seconds, 7);  // a bound against hanging, not a speed goal
    ASSERT_GT(before.now, 0);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(after.peak - before.now, c.peak_growth_mb << 20) << "peak growth in bytes";
#endif
  }
}

TEST_F(ScriptWindowTest, IsModalToItsParentOnly) {
  // So the windows an extension opens without a parent take input.
  EXPECT_TRUE(window_->property(kModalToParentProperty).toBool());
}

TEST_F(ScriptWindowTest, CompileErrorSelectsTheFailingPart) {
  Compute("f(x) = x;\n1 # 2;");
  EXPECT_TRUE(window_->RichEdit2->toPlainText().endsWith(
      "编译计算模块：0，失败！\n" +
      QString::fromStdU16String(std::u16string(CompileErrorText(tavrix::kCompileUnknownCharacter)))));
  const QTextCursor c = window_->RichEdit1->textCursor();
  EXPECT_EQ(c.selectionStart(), 12);
  EXPECT_EQ(c.selectionEnd(), 13);

  // Without positions the editor keeps its selection.
  window_->ShowCompileError(23, -1, -1);
  EXPECT_EQ(window_->RichEdit1->textCursor().selectionStart(), 12);
  EXPECT_EQ(window_->RichEdit1->textCursor().selectionEnd(), 13);
}

TEST_F(ScriptWindowTest, WatchdogBoxStopsALongRun) {
  window_->Host().SetTimeLimitSeconds(1);
  ui_.ExpectMessage(std::string(kWatchdogText), std::string(kWatchdogCaption), MsgButtons::Ok,
                    MsgIcon::Information, MsgResult::Ok);
  Compute("spin(: n) = while(1, n = n + 1); spin(); 5;");
  EXPECT_TRUE(ui_.Verify());
  const QString text = window_->RichEdit2->toPlainText();
  EXPECT_TRUE(text.contains("用户中断了Tavrix运行。")) << text.toStdString();
  EXPECT_FALSE(text.endsWith("\n5"));
}

TEST_F(ScriptWindowTest, RunEndingWhileTheBoxIsOpenClosesIt) {
  QtUiService qt_ui;
  ScopedUi real(qt_ui);
  window_->Host().SetTimeLimitSeconds(0);
  bool box_seen = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) box_seen = true;
  });
  probe.start(1);
  // Long enough for the box to be up before it ends, and it ends by itself.
  Compute("spin(: n) = while(n < 20000000, n = n + 1), n; spin();");
  probe.stop();
  EXPECT_TRUE(box_seen);
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible()) << "box left behind";
  const QString text = window_->RichEdit2->toPlainText();
  EXPECT_TRUE(text.endsWith("\n20000000")) << text.toStdString();
  EXPECT_FALSE(text.contains("用户中断"));
}

TEST_F(ScriptWindowTest, CountsReportTheEditor) {
  window_->RichEdit1->setPlainText("abc\ndef");
  ui_.ExpectMessage("总行数：2  字符总数：6", "Numora");
  window_->pup11Click();
  QTextCursor c = window_->RichEdit1->textCursor();
  c.setPosition(1);
  c.setPosition(3, QTextCursor::KeepAnchor);
  window_->RichEdit1->setTextCursor(c);
  ui_.ExpectMessage("开始字符数：1  所选字符数：2", "Numora");
  window_->pup11Click();
  EXPECT_TRUE(ui_.Verify());
}

TEST(ExtensionListWindowTest, ShowsTheListItIsGiven) {
  GridDocument list(kColCount, 3);
  list.SetCell(kNameCol, 0, kNameHeader);
  list.SetCell(kNameCol, 1, "a.dll");
  TFrmKZK window(&list);
  window.show();
  EXPECT_EQ(window.windowTitle(), "加载扩展动态库");
  EXPECT_EQ(&window.List(), &list);
  EXPECT_EQ(window.StringGrid1->model()->data(window.StringGrid1->model()->index(0, 0)).toString(), "a.dll");
  EXPECT_EQ(window.StringGrid1->ColWidth(1), 150);
}

}  // namespace
}  // namespace numora
