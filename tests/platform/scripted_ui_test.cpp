/*
 * Tests the scripted UI service that takes the place of real dialogs. Expectations form a queue; a
 * dialog call is compared with the next one, differences go to the failure handler, and a matching
 * kind of call still gets its scripted answer. Verify or the destructor reports what is left over.
 * Reports, desktop openings, clipboard text and beeps need no expectation and are recorded
 * instead. ScopedUi makes a service the one Ui() returns until the scope ends.
 */
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace numora {
namespace {

FontChoice SongTi() {
  FontChoice f;
  f.family = "宋体";
  f.point_size = 12;
  return f;
}

// A scripted service whose failures are collected instead of failing the test.
struct Probe {
  // Declared before ui so that it is destroyed after it: the destructor of ui may still report
  // leftover calls into this vector. The handler holds this, so a Probe has to stay where it was
  // built.
  std::vector<std::string> failures;
  ScriptedUi ui{[this](const std::string& m) { failures.push_back(m); }};
};

TEST(ScriptedUi, AnswersTheExpectedCallsInOrder) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  // InputBox and InputBoxOrDefault both use up an ExpectInput; nullopt scripts a cancel.
  ui.ExpectInput("插入行", "输入整数            ", "1", "3")
      .ExpectInput("插入列", "输入整数", "1", std::nullopt)
      .ExpectConfirm("是否去掉当前表格数据?", "Confirm", MsgResult::Closed)
      .ExpectMessage("若按升序排序则按是，按否则降序排序", "排序对话诓", MsgButtons::YesNoCancel,
                     MsgIcon::None, MsgResult::No)
      .ExpectOpenFile("/data/t.txt",
                      [](const FileDialogRequest& r) { EXPECT_EQ(r.filter, "文本文件|*.txt"); })
      .ExpectSaveFile(std::nullopt)
      .ExpectColor(0x00FF00u)
      .ExpectFont(SongTi());

  EXPECT_EQ(Ui().InputBox("插入行", "输入整数            ", "1"), "3");
  EXPECT_EQ(Ui().InputBoxOrDefault("插入列", "输入整数", "1"), "1");  // cancel: the default
  EXPECT_EQ(Ui().Confirm("是否去掉当前表格数据?", "Confirm"), MsgResult::Closed);
  // The icon is left to its default, which has to be MsgIcon::None to match the script.
  EXPECT_EQ(Ui().MessageBox("若按升序排序则按是，按否则降序排序", "排序对话诓", MsgButtons::YesNoCancel),
            MsgResult::No);
  FileDialogRequest open;
  open.filter = "文本文件|*.txt";
  EXPECT_EQ(Ui().GetOpenFileName(open), "/data/t.txt");
  EXPECT_EQ(Ui().GetSaveFileName({}), std::nullopt);
  EXPECT_EQ(Ui().ChooseColor(0, nullptr), 0x00FF00u);
  EXPECT_EQ(Ui().ChooseFont({}, nullptr), SongTi());
  EXPECT_TRUE(ui.Verify());
}

TEST(ScriptedUi, TextsMustMatchExactlyTrailingBlanksIncluded) {
  const struct {
    const char* expected_prompt;
    const char* actual_prompt;
    bool ok;
  } cases[] = {{"输入整数", "输入整数", true},
               {"输入整数            ", "输入整数", false},
               {"输入整数", "输入整数 ", false},
               {"输入整数", "输入整敉", false}};
  for (const auto& c : cases) {
    Probe p;
    p.ui.ExpectInput("插入行", c.expected_prompt, "1", "2");
    EXPECT_EQ(p.ui.InputBox("插入行", c.actual_prompt, "1"), "2");  // answered all the same
    EXPECT_EQ(p.failures.empty(), c.ok) << c.actual_prompt;
    if (!c.ok) {
      ASSERT_EQ(p.failures.size(), 1u);
      EXPECT_NE(p.failures[0].find("prompt differs"), std::string::npos) << p.failures[0];
      // The brackets around the expected text make trailing blanks visible in the message.
      EXPECT_NE(p.failures[0].find(std::string("[") + c.expected_prompt + "]"), std::string::npos);
    }
  }
}

TEST(ScriptedUi, UnexpectedWrongAndLeftoverCallsFail) {
  {
    Probe p;  // nothing expected
    // With nothing scripted, a message box answers Ok and an input box answers as if cancelled, so
    // the code under test runs on while each call is reported.
    EXPECT_EQ(p.ui.MessageBox("x", "y"), MsgResult::Ok);
    EXPECT_EQ(p.ui.InputBox("c", "p", "d"), std::nullopt);
    ASSERT_EQ(p.failures.size(), 2u);
    EXPECT_NE(p.failures[0].find("unexpected message box [x]"), std::string::npos) << p.failures[0];
  }
  {
    Probe p;  // a message where an input box was due
    p.ui.ExpectInput("c", "p", "d", "a");
    p.ui.ShowMessage("hello");
    ASSERT_EQ(p.failures.size(), 1u);
    EXPECT_NE(p.failures[0].find("next expected call is the input box"), std::string::npos) << p.failures[0];
  }
  {
    Probe p;  // the caption, buttons and icon are checked too
    p.ui.ExpectMessage("t", "Numora", MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok);
    p.ui.MessageBox("t", "Numora ", MsgButtons::OkCancel, MsgIcon::Warning);
    // Caption, buttons and icon are reported one by one; the text matches and adds nothing.
    EXPECT_EQ(p.failures.size(), 3u);
  }
  {
    Probe p;  // left over
    p.ui.ExpectMessage("never", "shown");
    EXPECT_FALSE(p.ui.Verify());
    ASSERT_EQ(p.failures.size(), 1u);
    EXPECT_NE(p.failures[0].find("never shown: [never]"), std::string::npos) << p.failures[0];
    EXPECT_FALSE(p.ui.Verify());  // reported once, the failure stays
    EXPECT_EQ(p.failures.size(), 1u);
  }
  // Outlives the service below, whose destructor reports the confirmation nobody asked for.
  std::vector<std::string> at_destruction;
  {
    ScriptedUi ui([&](const std::string& m) { at_destruction.push_back(m); });
    ui.ExpectConfirm("q", "c", MsgResult::Yes);
  }
  EXPECT_EQ(at_destruction.size(), 1u);
}

TEST(ScriptedUi, RecordsReportsDesktopOpeningsClipboardAndBeeps) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  QWidget* no_window = nullptr;
  int seen_at_show = 0;
  // Adds 1 for the Notepad report and 0 for the grid, so two reports leave the count at 1.
  ui.OnReport([&](const ShownReport& r) { seen_at_show += r.kind == ReportKind::Notepad; });

  Ui().ShowReport(ReportKind::ResultGrid, no_window);
  Ui().ShowReport(ReportKind::Notepad, no_window);
  EXPECT_TRUE(Ui().OpenWithDesktop("/tmp/HtmlReport.html"));
  // Changes only the answer; the file is recorded either way.
  ui.SetDesktopAnswer(false);
  EXPECT_FALSE(Ui().OpenWithDesktop("/tmp/Text.Txt"));
  Ui().SetClipboardText("1\t2\r\n");
  Ui().Beep();

  EXPECT_EQ(seen_at_show, 1);
  // Hands the list over and empties it, which the Reports() check below relies on.
  const auto reports = ui.TakeReports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].kind, ReportKind::ResultGrid);
  EXPECT_EQ(reports[1].kind, ReportKind::Notepad);
  EXPECT_TRUE(ui.Reports().empty());
  EXPECT_EQ(ui.OpenedFiles(), (std::vector<std::string>{"/tmp/HtmlReport.html", "/tmp/Text.Txt"}));
  EXPECT_EQ(Ui().ClipboardText(), "1\t2\r\n");
  EXPECT_EQ(ui.Beeps(), 1);
}

TEST(UiAccessor, ScopedServicesNestAndRestore) {
  ScriptedUi outer, inner;
  // Starts from no service at all, so the last SetUi can show that the outer scope put back
  // exactly what it found, here null, while it reinstalls the earlier service.
  UiService* before = SetUi(nullptr);
  {
    ScopedUi a(outer);
    EXPECT_EQ(&Ui(), &outer);
    {
      ScopedUi b(inner);
      EXPECT_EQ(&Ui(), &inner);
    }
    EXPECT_EQ(&Ui(), &outer);
  }
  EXPECT_EQ(SetUi(before), nullptr);
}

TEST(UiAccessorDeathTest, UsingTheServiceBeforeOneIsInstalledStopsLoudly) {
  UiService* before = SetUi(nullptr);
  // The death test runs the call in a child process, so this one lives on to put the service back.
  EXPECT_DEATH(Ui().ShowMessage("x"), "no UiService installed");
  SetUi(before);
}

}  // namespace
}  // namespace numora
