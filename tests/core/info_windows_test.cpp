// The chart window, the information windows and the About box, offscreen.
#include "core/info_windows.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValueAxis>

#include "core/chart_window.h"
#include "core/formula_plot.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "core/system_info_window.h"
#include "core/workbench.h"
#include "platform/qt_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/test_program_folder.h"

namespace numora {
namespace {

// An empty memo gives a list with one empty string, not an empty list.
QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

// The program's windows in a folder that holds LP.dll, so start-up asks nothing.
class ProgramTest : public ::testing::Test {
 protected:
  // Handlers and factories are bound before the window set is built, and the scripted UI and the
  // folder are already in place by then.
  ProgramTest() : installed_(ui_), folder_("numora_info_") {
    BindCommands(MainWindowCommands());
    BindWindowFactories(InfoWindowFactories());
    windows_ = std::make_unique<ProgramWindows>();
  }

  Workbench& Bench() { return windows_->Main().Bench(); }

  // The order of these members matters. The UI must exist before it is installed, and since
  // destruction runs in reverse, the windows go first, while the folder and the installed UI are
  // still there.
  ScriptedUi ui_;
  ScopedUi installed_;
  TestProgramFolder folder_;
  std::unique_ptr<ProgramWindows> windows_;
};

TEST_F(ProgramTest, HelpMenuShowsEachInformationWindowModally) {
  struct Case {
    const char* item;
    const char* instance;
    const char* caption;
    const char* phrase;  // something the text must speak of
  };
  const Case cases[] = {
      {"HELP1", "FrmHelp", "帮助", "矩阵计算"},
      {"HELP2", "FrmJiaoChen", "教程", "转置"},
      {"HELP3", "FrmXieYi", "声明", "免费"},
      {"HELP5", "FrmZCFA", "技术支持", "Tavrix应用"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Set inside the callback and checked after the command. Without it, a window that never
    // opened would skip the expectations in the callback unnoticed.
    bool seen = false;
    ui_.ExpectModal(c.instance, [&](QWidget* w) {
      seen = true;
      EXPECT_EQ(w->windowTitle(), Q(c.caption));
      auto* window = qobject_cast<TInfoTextWindow*>(w);
      // The callback returns an int, and gtest's ASSERT macros only work in functions returning
      // void. A recorded failure with an early return protects the uses of the pointer below.
      if (!window) {
        ADD_FAILURE() << "not a text window";
        return 0;
      }
      EXPECT_TRUE(window->Memo1->isReadOnly());
      EXPECT_EQ(window->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      EXPECT_TRUE(window->Memo1->toPlainText().contains(Q(c.phrase)));
      return 1;
    });
    EXPECT_TRUE(Bench().Run(c.item));
    EXPECT_TRUE(seen);
  }
}

TEST_F(ProgramTest, AboutBoxLeadsToTheSystemInformation) {
  auto* about = qobject_cast<TfrmAbout*>(Bench().Window("frmAbout"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), "关于");
  // Each modal expectation is queued just before the action that opens the window: HELP6 for the
  // About box, then Button2 of that same box for the system information.
  ui_.ExpectModal("frmAbout");
  EXPECT_TRUE(Bench().Run("HELP6"));

  auto* info = qobject_cast<TFrmXTXI*>(Bench().Window("FrmXTXI"));
  ASSERT_NE(info, nullptr);
  ui_.ExpectModal("FrmXTXI");
  about->Button2->click();
}

TEST_F(ProgramTest, DataChartHidesTheFormulaStripAndSortsByX) {
  TPlot* plot = PlotWindow(Bench());
  ASSERT_NE(plot, nullptr);
  // This point lies far outside the new data. If it were not cleared, there would be five points
  // and the bottom axis would reach 100.
  plot->LineSeries.AddXY(100, 100);  // left from an earlier chart

  ui_.ExpectModal("Plot", [&](QWidget*) {
    EXPECT_TRUE(plot->Panel1->isHidden());
    const QList<QPointF> drawn = plot->DrawnSeries()->points();
    // Both points at x = 2 are kept, 5 before 7 as in the input; equal x values are not merged.
    EXPECT_EQ(drawn, (QList<QPointF>{{1, 10}, {2, 5}, {2, 7}, {3, -1}}));
    // The axes fit the data without a margin: x runs from 1 to 3 and y from -1 to 10.
    EXPECT_EQ(plot->BottomAxis()->min(), 1);
    EXPECT_EQ(plot->BottomAxis()->max(), 3);
    EXPECT_EQ(plot->LeftAxis()->min(), -1);
    EXPECT_EQ(plot->LeftAxis()->max(), 10);
    return 1;
  });
  EXPECT_TRUE(ShowDataChart(Bench(), {{3, -1}, {2, 5}, {1, 10}, {2, 7}}));

  // The formula launcher brings the strip back; the series stays as it was.
  ui_.ExpectModal("Plot", [&](QWidget*) {
    EXPECT_FALSE(plot->Panel1->isHidden());
    EXPECT_EQ(plot->LineSeries.Count(), 4u);
    return 1;
  });
  EXPECT_TRUE(ShowFormulaChart(Bench()));
}

class PlotTest : public ::testing::Test {
 protected:
  PlotTest() : installed_(ui_) {}
  // Takes the inputs as text, the way a user types them: the formula, the first x, the end of the
  // range and the step.
  void SetInputs(const char* y, const char* x1, const char* x2, const char* step) {
    plot_.Edit1->setText(y);
    plot_.Edit2->setText(x1);
    plot_.Edit3->setText(x2);
    plot_.Edit4->setText(step);
  }
  ScriptedUi ui_;
  ScopedUi installed_;
  TPlot plot_;
};

TEST_F(PlotTest, LayoutAndDefaultPlot) {
  EXPECT_EQ(plot_.windowTitle(), "图表");
  EXPECT_EQ(plot_.Edit1->text(), "ln(x)");
  EXPECT_EQ(plot_.Edit2->text(), "1");
  EXPECT_EQ(plot_.Edit3->text(), "100");
  EXPECT_EQ(plot_.Edit4->text(), "0.01");
  EXPECT_EQ(plot_.Button1->text(), "函数绘图");
  QChart* chart = plot_.Chart->chart();
  EXPECT_EQ(chart->title(), "TChart");
  EXPECT_FALSE(chart->legend()->isVisible());
  EXPECT_EQ(plot_.BottomAxis()->titleText(), "X");
  EXPECT_EQ(plot_.LeftAxis()->titleText(), "Y");
  EXPECT_EQ(plot_.DrawnSeries()->color(), QColor(Qt::red));

  plot_.Button1->click();
  const QList<QPointF> drawn = plot_.DrawnSeries()->points();
  // The end of the range is not drawn. From 1 in steps of 0.01 the last x is 99.99, which makes
  // (100 - 1) / 0.01 = 9900 points.
  ASSERT_EQ(drawn.size(), 9900);
  EXPECT_EQ(drawn.front(), QPointF(1, 0));
  EXPECT_LT(drawn.back().x(), 100);
  EXPECT_EQ(plot_.BottomAxis()->min(), 1);
  // ln rises over the whole range, so the largest y belongs to the last point drawn.
  EXPECT_NEAR(plot_.LeftAxis()->max(), std::log(99.99), 1e-9);
}

TEST_F(PlotTest, ErrorsAreShownAndPointsBeforeAnEvaluationErrorStayDrawn) {
  // The expected message is taken from running the same formula directly, so the test does not
  // depend on the wording of the evaluator.
  std::string evaluation_message;
  try {
    TParser parser;
    ChartSeries series;
    PlotFormula(parser, series, {"ln(1-x)", "0", "2", "0.5"});
  } catch (const std::exception& e) {
    evaluation_message = e.what();
  }
  ASSERT_FALSE(evaluation_message.empty());

  SetInputs("ln(1-x)", "0", "2", "0.5");
  ui_.ExpectError(evaluation_message);
  EXPECT_FALSE(plot_.Button1Click());
  // x = 0 and x = 0.5 give ln(1) and ln(0.5). At x = 1 the formula asks for ln(0), which stops the
  // run with two points drawn.
  EXPECT_EQ(plot_.DrawnSeries()->count(), 2);

  SetInputs("x", "1", "2", "0");
  ui_.ExpectError(kStepNotPositiveMessage);
  EXPECT_FALSE(plot_.Button1Click());
  // The two points of the previous plot are gone, so a refused step still empties the chart.
  EXPECT_EQ(plot_.DrawnSeries()->count(), 0);

  SetInputs("x", "2", "1", "0.1");  // nothing to plot, no message
  // A start beyond the end counts as success, unlike the two error cases above.
  EXPECT_TRUE(plot_.Button1Click());
  EXPECT_EQ(plot_.DrawnSeries()->count(), 0);
}

TEST(SystemInformationWindow, FillsTheSystemMemoOnEveryShowAndTheDiskMemoForTheChosenDrive) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  TFrmXTXI window;
  EXPECT_EQ(window.windowTitle(), "系统信息");
  EXPECT_EQ(window.Button1->text(), "确 定");
  SystemFacts facts;
  facts.refresh_rate_hz = 75;
  facts.work_area_bottom = 1050;
  facts.work_area_right = 1680;
  facts.total_memory_bytes = 8ull << 30;
  // The missing second value stands for a drive without a disc, which the line for E: then
  // reports.
  facts.optical_drives = {{'E', std::nullopt}};
  // The probes are replaceable callables and must be set before FormShow, which fills the system
  // memo and the drive list from them.
  window.ProbeSystemFacts = [&] { return facts; };
  window.ProbeDrives = [] {
    return std::vector<Drive>{
        {'C', "/dev/sda1", "/", false}, {'D', "/dev/sdb1", "/data", false}, {'E', "/dev/sr0", "", true}};
  };
  std::vector<char> probed;
  window.ProbeDriveFacts = [&](const Drive& d) {
    probed.push_back(d.letter);
    DriveFacts f;
    if (d.letter == 'D') f = {VolumeInfo{"data", 0xBEEF0001u}, {8, 512, 10, 20}};
    return f;
  };

  window.FormShow();
  window.FormShow();  // cleared before it is filled again
  const QStringList system = Lines(window.Memo1);
  ASSERT_EQ(system.size(), 6);
  EXPECT_EQ(system[0], "显示器刷新率: 75 Hz");
  // The bottom edge of the work area is printed before the right edge, so the height comes first.
  EXPECT_EQ(system[1], "显示器分辨率: 1050 1680");
  EXPECT_EQ(system[2], "全部内存: 8589934592 Byte");
  EXPECT_EQ(system[5], "光驱盘符: 您的光驱盘符为[E:] E:驱中没有发现光盘");
  EXPECT_EQ(window.DriveComboBox1->count(), 3);
  EXPECT_EQ(window.DriveComboBox1->itemText(1), "d: [/data]");
  // The entry shows the mount path in brackets; E: has none, so its device path takes that place.
  EXPECT_EQ(window.DriveComboBox1->itemText(2), "e: [/dev/sr0]");
  EXPECT_TRUE(window.Memo2->toPlainText().isEmpty());  // until a drive is chosen

  window.DriveComboBox1->setCurrentIndex(1);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends the signal itself.
  emit window.DriveComboBox1->activated(1);
  // Showing the window twice has probed no drive; only the choice of D: does.
  EXPECT_EQ(probed, std::vector<char>{'D'});
  // The serial number 0xBEEF0001 is printed as two groups of four hexadecimal digits.
  EXPECT_EQ(Lines(window.Memo2).front(), "驱动器型号: BEEF-0001");
  EXPECT_EQ(Lines(window.Memo2).size(), 7);

  window.DriveComboBox1->setCurrentIndex(2);
  emit window.DriveComboBox1->activated(2);
  // The probe returns default facts for E:, which print as a zero number, and the memo keeps its
  // seven lines.
  EXPECT_EQ(Lines(window.Memo2).front(), "驱动器型号: 0000-0000");
  EXPECT_EQ(Lines(window.Memo2).size(), 7);
}

TEST(SystemInformationWindow, DisplayFactsComeFromTheScreenWhenTheProbeHasNone) {
  TFrmXTXI window;
  window.ProbeSystemFacts = [] { return SystemFacts{}; };
  window.ProbeDrives = [] { return std::vector<Drive>{}; };
  window.FormShow();
  // The real size depends on the screen the test runs on, so only the zeros of an empty probe are
  // ruled out.
  EXPECT_NE(Lines(window.Memo1)[1], "显示器分辨率: 0 0");
}

}  // namespace
}  // namespace numora
