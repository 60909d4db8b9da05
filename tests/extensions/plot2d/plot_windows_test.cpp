// The FunTimer and plot windows offscreen over a fake engine: timer ticks
// driven by hand, the settings dialog, painting into an image, the bitmap
// file and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "extensions/plot2d/fun_timer_dialog.h"
#include "extensions/plot2d/fun_timer_window.h"
#include "extensions/plot2d/plot_curve_dialog.h"
#include "extensions/plot2d/plot_evaluation.h"
#include "extensions/plot2d/plot_keyword_parser.h"
#include "extensions/plot2d/plot_keywords.h"
#include "extensions/plot2d/plot_painter.h"
#include "extensions/plot2d/plot_parameter_dialog.h"
#include "extensions/plot2d/plot_select_dialog.h"
#include "extensions/plot2d/plot_texts.h"
#include "extensions/plot2d/plot_timer_dialog.h"
#include "extensions/plot2d/plot_window.h"
#include "extensions/plot2d/qn2d_windows.h"
#include "extensions/plot2d/timer_interval.h"
#include "platform/scripted_ui.h"
#include "platform/text_pane_room.h"
#include "tests/extensions/plot2d/fake_script_engine.h"

namespace plot2dtest {
namespace {

using namespace numora;
using namespace numora::plot2d;

class FunTimerWindowTest : public ::testing::Test {
 protected:
  FunTimerWindowTest() : scoped_(ui_) {
    window_ = new FunTimerWindow(engine_, records_);
    window_->show();
  }
  ~FunTimerWindowTest() override { delete window_.data(); }

  FakeScriptEngine engine_;
  FunTimerRecords records_;
  ScriptedUi ui_;
  ScopedUi scoped_;
  QPointer<FunTimerWindow> window_;
};

TEST_F(FunTimerWindowTest, TicksCallTheFunctionPrintIntoThePaneAndStopOnZero) {
  int left = 3;
  engine_.Define(u"count", 0, [&](double*) {
    engine_.sink(u"tick\r\n");
    return --left;
  });
  records_.timers[0].name = u"count";
  window_->StartTimer(1);
  EXPECT_TRUE(window_->TimerRunning(1));
  EXPECT_EQ(window_->TimerInterval(1), 1000);
  for (int i = 0; i < 3; ++i) window_->TimerTick(1);
  EXPECT_EQ(window_->Edit()->toPlainText(), "tick\ntick\ntick\n");
  EXPECT_FALSE(window_->TimerRunning(1));
  EXPECT_FALSE(records_.timers[0].active);
  EXPECT_FALSE(engine_.locked);
  EXPECT_EQ(engine_.lock_requests, (std::vector<int32_t>{2, 2, 2}));
  // The pane's text is one undoable edit per piece.
  window_->Edit()->undo();
  EXPECT_EQ(window_->Edit()->toPlainText(), "tick\ntick\n");
}

TEST_F(FunTimerWindowTest, UnknownNamesKeepTickingAndARefusedLockWarns) {
  records_.timers[1].name = u"nothing";
  window_->StartTimer(2);
  window_->TimerTick(2);
  window_->TimerTick(7);  // no such timer
  EXPECT_TRUE(window_->TimerRunning(2));
  EXPECT_TRUE(window_->Edit()->toPlainText().isEmpty());

  engine_.refuse_lock = true;
  ui_.ExpectMessage(kWorkspaceBusy, kFunTimerCaption, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  window_->TimerTick(2);
  EXPECT_TRUE(window_->TimerRunning(2));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(FunTimerWindowTest, AnInterruptedFunctionStopsItsTimerWithAMessage) {
  // Past the host's time limit the evaluation is interrupted (it answers 0
  // then); before, a function looping for good froze the program.
  engine_.Define(u"slow", 0, [](double*) { return 0; });
  engine_.Define(u"fine", 0, [](double*) { return 1; });
  records_.timers[0].name = u"slow";
  records_.timers[1].name = u"fine";
  window_->StartTimer(1);
  window_->StartTimer(2);
  engine_.interrupt_evaluations = true;
  ui_.ExpectMessage(kTimerInterrupted, kFunTimerCaption, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  window_->TimerTick(1);
  EXPECT_TRUE(ui_.Verify());
  EXPECT_FALSE(window_->TimerRunning(1));
  EXPECT_TRUE(window_->TimerRunning(2));  // the other timers go on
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

TEST_F(FunTimerWindowTest, AFloodingTimerKeepsThePaneAtItsLimitShowingTheNewestLines) {
  // Before, the pane kept every line: a timer printing 20,000 lines a tick
  // grew the program by hundreds of MB a minute. Here 40 ticks print some
  // 17 times the pane's limit (lowered: the pane takes some 50 us a line).
  int tick = 0;
  engine_.Define(u"flood", 0, [&](double*) {
    ++tick;
    const std::u16string head = u"tick " + QString::number(tick).toStdU16String() + u" line ";
    for (int i = 0; i < 1000; ++i)
      engine_.sink((head + QString::number(i).toStdU16String() + u"\r\n").c_str());
    return 1;
  });
  records_.timers[0].name = u"flood";
  window_->StartTimer(1);
  constexpr std::size_t limit = 40000;
  window_->SetPaneLimit(limit);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak afresh, where the system allows
  const Resident before = ReadResident();
  for (int t = 0; t < 40; ++t) window_->TimerTick(1);
  const Resident after = ReadResident();
  const QString text = window_->Edit()->toPlainText();
  EXPECT_LE(static_cast<std::size_t>(text.size()), limit);
  EXPECT_GT(static_cast<std::size_t>(text.size()), limit / 2);
  EXPECT_TRUE(text.startsWith(QString::fromStdU16String(std::u16string(kPaneTrimmedNote)) + "tick "))
      << text.left(80).toStdString();
  EXPECT_TRUE(text.endsWith("\ntick 40 line 998\ntick 40 line 999\n"));
  EXPECT_EQ(text.count("（结果窗口已满"), 1);
  // Kept whole, the 680,000 characters with their lines take some 35 MB.
  // (The address sanitizer holds freed blocks in its quarantine on purpose:
  // the bound is checked on the program as built without it.)
  ASSERT_GT(before.now, 0);
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(after.peak - before.now, 16LL << 20) << "peak growth in bytes";
#endif
  // Later output still goes into the pane, an undoable edit as before.
  window_->AppendOutput("last\n");
  EXPECT_TRUE(window_->Edit()->toPlainText().endsWith("line 999\nlast\n"));
  window_->Edit()->undo();
  EXPECT_TRUE(window_->Edit()->toPlainText().endsWith("line 999\n"));
}

TEST_F(FunTimerWindowTest, ThePaneHoldsWhatTheResultPaneHolds) {
  // By default: the result pane's limit.
  QString lines;
  for (int i = 0; lines.size() <= static_cast<qsizetype>(kResultPaneLimit); ++i)
    lines += QString("%1").arg(i, 99, 10, QChar('0')) + "\n";
  window_->AppendOutput(lines);
  const QString text = window_->Edit()->toPlainText();
  EXPECT_LE(static_cast<std::size_t>(text.size()), kResultPaneLimit);
  EXPECT_TRUE(text.endsWith(lines.right(300)));
  EXPECT_TRUE(text.startsWith(QString::fromStdU16String(std::u16string(kPaneTrimmedNote))));
}

TEST_F(FunTimerWindowTest, AnIntervalOfZeroRunsAtTheShortestInterval) {
  records_.timers[0].interval = 0;  // as text that is no number gives
  window_->StartTimer(1);
  EXPECT_EQ(window_->TimerInterval(1), kMinTimerInterval);
  EXPECT_EQ(records_.timers[0].interval, 0);  // the record keeps what was typed
}

TEST_F(FunTimerWindowTest, RealTimerCallsTheFunctionPeriodically) {
  int calls = 0;
  engine_.Define(u"f", 0, [&](double*) { return ++calls < 3 ? 1 : 0; });
  records_.timers[2].name = u"f";
  records_.timers[2].interval = 5;
  window_->StartTimer(3);
  QTRY_COMPARE_WITH_TIMEOUT(calls, 3, 2000);
  EXPECT_FALSE(window_->TimerRunning(3));
}

TEST_F(FunTimerWindowTest, SettingsDialogStartsAndStopsTimersFromItsFields) {
  records_.timers[0].interval = 250;
  records_.timers[0].name = u"a";
  window_->OpenSettings();
  FunTimerDialog* dialog = window_->Settings();
  ASSERT_NE(dialog, nullptr);
  window_->OpenSettings();
  EXPECT_EQ(window_->Settings(), dialog);
  EXPECT_EQ(dialog->windowTitle(), "FunTimer 计时器设置");
  EXPECT_EQ(dialog->interval_edits[0]->text(), "250");
  EXPECT_EQ(dialog->name_edits[0]->text(), "a");
  EXPECT_EQ(dialog->interval_edits[1]->text(), "1000");

  dialog->interval_edits[1]->setText("40");
  dialog->name_edits[1]->setText("g");
  dialog->start_buttons[1]->click();
  EXPECT_EQ(records_.timers[1].interval, 40);
  EXPECT_EQ(records_.timers[1].name, u"g");
  EXPECT_TRUE(window_->TimerRunning(2));
  EXPECT_EQ(window_->TimerInterval(2), 40);

  dialog->stop_buttons[0]->click();  // inactive: nothing changes
  EXPECT_FALSE(records_.timers[0].active);
  dialog->start_all->click();
  EXPECT_TRUE(window_->TimerRunning(1) && window_->TimerRunning(2) && window_->TimerRunning(3));
  dialog->stop_all->click();
  EXPECT_FALSE(window_->TimerRunning(1) || window_->TimerRunning(2) || window_->TimerRunning(3));

  window_->Edit()->setPlainText("old");
  dialog->clear_output->click();
  EXPECT_TRUE(window_->Edit()->toPlainText().isEmpty());
}

TEST(FunTimerInterval, TextThatIsNoNumberGivesZero) {
  EXPECT_EQ(IntervalFromText("125"), 125);
  EXPECT_EQ(IntervalFromText(""), 0);
  EXPECT_EQ(IntervalFromText("12a"), 0);
  EXPECT_EQ(IntervalFromText("99999999999"), INT32_MAX);
}

TEST_F(FunTimerWindowTest, ClosingTheWindowMakesItsTimersInactive) {
  window_->StartTimer(1);
  window_->StartTimer(3);
  window_->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());
  EXPECT_FALSE(records_.timers[0].active || records_.timers[2].active);
  EXPECT_EQ(FunTimerWindow::Current(), nullptr);
}

class PlotWindowTest : public ::testing::Test {
 protected:
  PlotWindowTest() : scoped_(ui_) {}
  ~PlotWindowTest() override { delete window_.data(); }

  void Plot(std::vector<double> args) {
    PlotCall call;
    ASSERT_EQ(RunPlotKeywords(state_, engine_, args, nullptr, call), 0);
    EvaluateItems(state_, engine_);
    if (!window_) {
      window_ = new PlotWindow(state_, engine_);
      window_->resize(500, 400);
      window_->show();
    }
  }
  QImage Picture() { return window_->Capture(); }

  FakeScriptEngine engine_;
  PlotState state_;
  ScriptedUi ui_;
  ScopedUi scoped_;
  QPointer<PlotWindow> window_;
};

int CountColour(const QImage& image, QRgb colour, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
  return n;
}

TEST_F(PlotWindowTest, PaintsTheCurveInItsColourWithinTheAxes) {
  const double line = engine_.Define(u"line", 1, [](double* p) { return 2 * p[0]; });
  Plot({kIx, 0, 1, kIufun, line, kAcolor, 255, kAlegend, engine_.String(u"直线"), kItitle,
        engine_.String(u"标题"), kIlable, engine_.String(u"x"), engine_.String(u"y label")});
  const QImage image = Picture();
  ASSERT_FALSE(image.isNull());
  // y follows the item: 0 .. 2.
  EXPECT_EQ(state_.ymin, 0);
  EXPECT_EQ(state_.ymax, 2);
  const auto frame =
      PlotFrameFor(state_, QRect(QPoint(0, 0), image.size()), window_->Canvas()->fontMetrics());
  ASSERT_TRUE(frame);
  const PixelRect r = frame->plot;
  // The red line runs from the bottom left corner to the top right one.
  EXPECT_GT(CountColour(image, qRgb(255, 0, 0)), r.Width() / 2);
  EXPECT_EQ(CountColour(image, qRgb(255, 0, 0), QRect(0, 0, r.left, image.height())), 0);
  EXPECT_EQ(image.pixel(r.left + r.Width() / 2, r.bottom - r.Height() / 2) & 0xffffff, 0xff0000u);
  // The frame is black.
  EXPECT_EQ(image.pixel(r.left, (r.top + r.bottom) / 2) & 0xffffff, 0u);
  EXPECT_EQ(image.pixel(r.right, r.top + 3) & 0xffffff, 0u);
}

TEST_F(PlotWindowTest, CutFlagDropsSegmentsToPointsOutside) {
  const double xs = engine_.Array({0, 1, 2});
  const double ys = engine_.Array({0, 5, 0});
  double cut = 1;
  const double arrays = engine_.Define(u"arr", 3, [&](double* p) {
    p[0] = xs;
    p[1] = ys;
    p[2] = 3;
    return 1;
  });
  for (double c : {1.0, 0.0}) {
    cut = c;
    Plot({kIydynamic, 0, kIy, 0, 1, kIx, 0, 2, kIgarray, arrays, kAcolor, 65280, kAcut, cut});
    const QImage image = Picture();
    const auto frame =
        PlotFrameFor(state_, QRect(QPoint(0, 0), image.size()), window_->Canvas()->fontMetrics());
    const PixelRect r = frame->plot;
    const int green_on_top = CountColour(image, qRgb(0, 255, 0), QRect(r.left, r.top, r.Width(), 3));
    const int green_left_half =
        CountColour(image, qRgb(0, 255, 0), QRect(r.left, r.top, r.Width() / 2 - 2, r.Height()));
    if (c == 1) {
      // Only the segment from the outside point back down is drawn.
      EXPECT_EQ(green_left_half, 0);
      EXPECT_GT(CountColour(image, qRgb(0, 255, 0)), 0);
    } else {
      EXPECT_GT(green_left_half, 0);
      EXPECT_GT(green_on_top, 0);
    }
  }
}

TEST_F(PlotWindowTest, DotsLegendAndABlankWindowWhenTooSmall) {
  const double line = engine_.Define(u"flat", 1, [](double*) { return 0.5; });
  const double label = engine_.String(u"a");
  Plot(
      {kIydynamic, 0, kIufun, line, kAdot, kAshape, kVsquare, kAdots, 5, kAcolor, 16711680, kAlegend, label});
  QImage image = Picture();
  EXPECT_GT(CountColour(image, qRgb(0, 0, 255)), 5 * 8);
  // A canvas narrower than 38 pixels draws nothing at all.
  window_->Canvas()->setFixedWidth(30);
  QCoreApplication::processEvents();
  ASSERT_EQ(window_->Canvas()->width(), 30);
  image = Picture();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(CountColour(image, qRgb(255, 255, 255)), image.width() * image.height());
}

TEST_F(PlotWindowTest, SavedBitmapReadsBackAsThePicture) {
  const double line = engine_.Define(u"line", 1, [](double* p) { return p[0]; });
  Plot({kIufun, line, kAcolor, 255});
  QTemporaryDir dir;
  const QString base = dir.filePath("plot");
  ui_.ExpectSaveFile(base.toStdString(), [](const FileDialogRequest& r) {
    EXPECT_EQ(r.title, "将QN2D::Plot图像保存为文件");
    EXPECT_EQ(r.filter, "bmp Files (*.bmp)|*.bmp|所有文件(*.*)|*.*");
  });
  window_->SavePicture();
  ASSERT_TRUE(QFile::exists(base + ".bmp"));
  QImage loaded(base + ".bmp");
  ASSERT_FALSE(loaded.isNull());
  const QImage shown = Picture();
  ASSERT_EQ(loaded.size(), shown.size());
  EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), shown);

  // The completed name exists: No keeps the file and reports the failure.
  QFile::resize(base + ".bmp", 10);
  ui_.ExpectSaveFile(base.toStdString());
  ui_.ExpectMessage((base + ".bmp").toStdString(), "QN2D::Plot：文件已经存在。是否覆盖文件？",
                    MsgButtons::YesNo, MsgIcon::Warning, MsgResult::No);
  ui_.ExpectMessage((base + ".bmp").toStdString(), "QN2D::Plot：创建文件失败！");
  window_->SavePicture();
  EXPECT_EQ(QFileInfo(base + ".bmp").size(), 10);
  EXPECT_TRUE(ui_.Verify());

  window_->CopyPicture();
  EXPECT_EQ(ui_.ClipboardImage().convertToFormat(QImage::Format_RGB32), shown);
}

TEST_F(PlotWindowTest, TimerRefreshesInputArraysUntilNoneIsActive) {
  const double xs = engine_.Array({1, 2});
  const double ys = engine_.Array({3, 4});
  int ticks = 0;
  const double input = engine_.Define(u"in", 4, [&](double* p) {
    p[0] = xs;
    p[1] = ys;
    p[2] = 2;
    return ++ticks < 2 ? 1 : 0;
  });
  Plot({kItimer, 1, 40, kIiarray, input});
  EXPECT_TRUE(window_->TimerRunning());
  EXPECT_EQ(window_->TimerInterval(), 40);
  EXPECT_TRUE(state_.items[0]->active);
  window_->TimerTick();
  window_->TimerTick();  // the function answers 0: the item goes inactive
  EXPECT_FALSE(state_.items[0]->active);
  EXPECT_TRUE(window_->TimerRunning());
  window_->TimerTick();  // no active item: the timer stops
  EXPECT_FALSE(window_->TimerRunning());
  EXPECT_FALSE(state_.timer_on);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(state_.items[0]->Count(), 2u);
}

TEST_F(PlotWindowTest, AnInterruptedRefreshStopsThePlotTimerWithAMessage) {
  const double xs = engine_.Array({1, 2});
  const double input = engine_.Define(u"in", 4, [&](double* p) {
    p[0] = xs;
    p[1] = xs;
    p[2] = 2;
    return 1;
  });
  Plot({kItimer, 1, 0, kIiarray, input});
  EXPECT_EQ(window_->TimerInterval(), kMinTimerInterval);  // 0 fired on every pass of the event loop
  engine_.interrupt_evaluations = true;
  ui_.ExpectMessage(kTimerInterrupted, kPlotCaption, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  window_->TimerTick();
  EXPECT_TRUE(ui_.Verify());
  EXPECT_FALSE(window_->TimerRunning());
  EXPECT_FALSE(state_.timer_on);
  // A PlotExe refresh interrupted without a timer running says so.
  ui_.ExpectMessage(kEvaluationInterrupted, kPlotCaption, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  window_->RefreshAll();
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(PlotWindowTest, DashedCurvesKeepTheirPatternAndNaNsDrawNothing) {
  // Sampled densely, every segment is a pixel or two long: drawn one by one,
  // each began with a dash and the curve looked solid.
  const double wave = engine_.Define(u"wave", 1, [](double* p) { return p[0] < 0 ? NAN : std::sqrt(p[0]); });
  Plot({kIx, -1, 1, kIydynamic, 0, kIy, -0.2, 1.2, kIufun, wave, kAdots, 2000, kAshape, kVdot, kAthick, 1,
        kAcolor, 255});
  const QImage image = Picture();
  const auto frame = PlotFrameFor(state_, QRect(QPoint(0, 0), image.size()), window_->Canvas()->fontMetrics());
  ASSERT_TRUE(frame);
  const PixelRect r = frame->plot;
  // Right half: the curve, with gaps along it.
  int columns_with_red = 0;
  for (int x = (r.left + r.right) / 2 + 2; x < r.right - 2; ++x)
    columns_with_red += CountColour(image, qRgb(255, 0, 0), QRect(x, r.top + 1, 1, r.Height() - 2)) > 0;
  const int width = r.right - 2 - ((r.left + r.right) / 2 + 2);
  EXPECT_GT(columns_with_red, width / 5);
  EXPECT_LT(columns_with_red, width * 4 / 5);
  // Left half: the square root of a negative number is no point.
  EXPECT_EQ(CountColour(image, qRgb(255, 0, 0), QRect(r.left, r.top, r.Width() / 2 - 2, r.Height() + 1)), 0);

  // Four points -1, -1/3, 1/3, 1: a line ran from the bottom edge at -1/3
  // up to the point at 1/3 before.
  Plot({kIclear, kIx, -1, 1, kIydynamic, 0, kIy, -0.2, 1.2, kIufun, wave, kAdots, 4, kAcolor, 255});
  const QImage coarse = Picture();
  EXPECT_EQ(CountColour(coarse, qRgb(255, 0, 0), QRect(r.left, r.top, r.Width() / 2 - 2, r.Height() + 1)), 0);
  EXPECT_GT(CountColour(coarse, qRgb(255, 0, 0)), r.Width() / 4);  // the curve from 1/3 to 1
}

// The window draws dense items at its resolution; the picture is the one
// every point gives, for lines of any thickness and dots of any shape.
TEST(PlotPainting, AtTheWindowsResolutionThePictureIsTheOneOfEveryPoint) {
  uint64_t seed = 99;
  auto noise = [&] {  // uniform in [0, 1)
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) * 0x1p-53;
  };
  const struct {
    const char* what;
    std::function<std::pair<double, double>(double)> point;  // at t in [0, 1)
  } curves[] = {
      {"a noisy wave", [&](double t) { return std::pair{t, 0.5 + 0.3 * std::sin(60 * t) + 0.2 * noise()}; }},
      {"a wave beyond the plot", [&](double t) { return std::pair{t, 0.5 + 0.8 * std::sin(9 * t)}; }},
      {"a spiral", [&](double t) {
         return std::pair{0.5 + 0.5 * t * std::cos(80 * t), 0.5 + 0.5 * t * std::sin(80 * t)};
       }},
  };
  const struct {
    const char* what;
    bool line;
    int shape, thickness;
    bool cut;
  } pens[] = {
      {"thin line", true, kVsolid, 0, true},        {"line of 1", true, kVsolid, 1, false},
      {"thick line", true, kVsolid, 4, true},       {"points", false, kVsdot, 0, true},
      {"circles", false, kVcircle, 3, true},        {"squares", false, kVsquare, 2, false},
      {"crosses", false, kVcross, 4, true},         {"triangles", false, kVupt, 3, true},
  };
  for (const auto& curve : curves)
    for (const auto& pen : pens) {
      PlotState state;
      state.y_dynamic = false;
      auto item = std::make_shared<PlotItem>();
      item->line = pen.line;
      item->shape = pen.shape;
      item->thickness = pen.thickness;
      item->cut = pen.cut;
      item->color = 0x0000ff;
      item->has_arrays = true;
      const int n = 100000;
      for (int i = 0; i < n; ++i) {
        const auto [x, y] = curve.point(static_cast<double>(i) / n);
        item->x.push_back(x);
        item->y.push_back(y);
      }
      state.items.push_back(item);
      QImage images[2];
      for (const PlotDetail detail : {PlotDetail::kPixels, PlotDetail::kEveryPoint}) {
        QImage& image = images[detail == PlotDetail::kPixels ? 0 : 1];
        image = QImage(420, 320, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        PaintPlot(p, state, image.rect(), std::nullopt, detail);
      }
      const int curve_pixels = CountColour(images[1], qRgb(255, 0, 0));
      EXPECT_GT(curve_pixels, 100) << curve.what << ", " << pen.what;
      if (!pen.line) {
        EXPECT_TRUE(images[0] == images[1]) << curve.what << ", " << pen.what;
        continue;
      }
      // Qt's rasterizer leaves out or adds the end pixel of a segment
      // depending on its direction, so where a curve turns back within a
      // pixel column its extreme pixel may come out either way: a few such
      // pixels, each beside the curve in both pictures, are all that may differ.
      int differing = 0;
      for (int y = 1; y + 1 < images[0].height(); ++y)
        for (int x = 1; x + 1 < images[0].width(); ++x) {
          if (images[0].pixel(x, y) == images[1].pixel(x, y)) continue;
          ++differing;
          for (const QImage& image : images)
            EXPECT_GT(CountColour(image, qRgb(255, 0, 0), QRect(x - 1, y - 1, 3, 3)), 0)
                << curve.what << ", " << pen.what << " at " << x << "," << y;
        }
      EXPECT_LE(differing, 2 + curve_pixels / 500) << curve.what << ", " << pen.what;
    }
}

// A repaint that changes nothing draws the pixels kept from the last paint;
// new points in the same place (the array refreshed in place, same length)
// or another window size work them out again, and the picture follows.
TEST_F(PlotWindowTest, RepaintsReuseTheItemsPixelsUntilThePointsOrTheSizeChange) {
  const int n = 5000;
  std::vector<double> xv(n), yv(n);
  for (int i = 0; i < n; ++i) xv[i] = yv[i] = i;  // rising
  const double hx = engine_.Array(xv), hy = engine_.Array(yv);
  const double input = engine_.Define(u"in", 4, [&](double* p) {
    p[0] = hx;
    p[1] = hy;
    p[2] = n;
    return 1;
  });
  Plot({kItimer, 1, 100000, kIx, 0, n - 1.0, kIiarray, input, kAcolor, 255});
  QCoreApplication::processEvents();
  // Each step below may paint on its own as well as in Picture(): what it
  // changed is worked out once all the same.
  uint64_t builds = PixelBuilds();
  window_->TimerTick();  // the input array's first points
  QCoreApplication::processEvents();
  const auto red_near = [&](const QImage& image, double fx, double fy) {
    const auto frame = PlotFrameFor(state_, QRect(QPoint(0, 0), image.size()), window_->Canvas()->fontMetrics());
    const PixelRect r = frame->plot;
    const int x = r.left + static_cast<int>(fx * r.Width()), y = r.bottom - static_cast<int>(fy * r.Height());
    return CountColour(image, qRgb(255, 0, 0), QRect(x - 3, y - 3, 7, 7)) > 0;
  };

  const QImage first = Picture();
  EXPECT_EQ(PixelBuilds(), builds + 1);
  EXPECT_TRUE(red_near(first, 0.25, 0.25));
  EXPECT_FALSE(red_near(first, 0.25, 0.75));
  builds = PixelBuilds();
  const QImage again = Picture();
  EXPECT_EQ(PixelBuilds(), builds) << "unchanged repaint worked the pixels out again";
  EXPECT_TRUE(again == first);

  // The script writes other values into the same array: falling now, same
  // length and same ranges.
  for (int i = 0; i < n; ++i) engine_.arrays[hy][i] = n - 1 - i;
  builds = PixelBuilds();
  window_->TimerTick();
  QCoreApplication::processEvents();
  ASSERT_EQ(state_.items[0]->Count(), static_cast<std::size_t>(n));
  const QImage changed = Picture();
  EXPECT_EQ(PixelBuilds(), builds + 1);
  EXPECT_TRUE(red_near(changed, 0.25, 0.75));
  EXPECT_FALSE(red_near(changed, 0.25, 0.25));
  builds = PixelBuilds();
  EXPECT_TRUE(Picture() == changed);
  EXPECT_EQ(PixelBuilds(), builds);

  builds = PixelBuilds();
  window_->resize(640, 480);
  QCoreApplication::processEvents();
  const QImage resized = Picture();
  EXPECT_EQ(PixelBuilds(), builds + 1);
  EXPECT_EQ(resized.size(), window_->Canvas()->size());
  EXPECT_NE(resized.size(), changed.size());
  EXPECT_TRUE(red_near(resized, 0.25, 0.75));
  EXPECT_TRUE(red_near(resized, 0.75, 0.25));
}

// A field of /proc/self/status in KB ("VmRSS:", "VmHWM:"), -1 when unknown.
long StatusKb(const char* key) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(static_cast<int>(std::strlen(key))).trimmed().split(' ')[0].toLong();
  return -1;
}

// Starts the peak resident memory (VmHWM) over from what is resident now.
bool ResetPeakMemory() {
  QFile clear("/proc/self/clear_refs");
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Painting ten million joined points keeps to a few points per pixel column:
// the window repaints at any size without memory in proportion to the points.
TEST_F(PlotWindowTest, TenMillionPointsRepaintInBoundedMemory) {
  const std::size_t n = 10'000'000;
  std::vector<double> xs(n), ys(n);
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = static_cast<double>(i);
    ys[i] = std::sin(1e-5 * static_cast<double>(i)) + 0.1 * static_cast<double>(i % 7);
  }
  const double hx = engine_.Array(std::move(xs)), hy = engine_.Array(std::move(ys));
  const double arrays = engine_.Define(u"big", 3, [&](double* p) {
    p[0] = hx;
    p[1] = hy;
    p[2] = static_cast<double>(n);
    return 1;
  });
  Plot({kIx, 0, static_cast<double>(n), kIgarray, arrays, kAcolor, 255});
  ASSERT_EQ(state_.items.size(), 1u);
  ASSERT_EQ(state_.items[0]->Count(), n);
  engine_.arrays.clear();  // the item holds the points
  ASSERT_FALSE(Picture().isNull());

  const long resident = StatusKb("VmRSS:");
  ASSERT_TRUE(ResetPeakMemory());
  for (const QSize size : {QSize(1200, 900), QSize(300, 200), QSize(800, 600)}) {
    window_->resize(size);
    QCoreApplication::processEvents();
    const QImage image = Picture();
    ASSERT_EQ(image.size(), window_->Canvas()->size());
    // The wave, 16 periods, fills a band across the plot.
    EXPECT_GT(CountColour(image, qRgb(255, 0, 0)), 5 * image.width()) << size.width();
  }
  const long peak = StatusKb("VmHWM:");
  ASSERT_GT(resident, 0);
  ASSERT_GT(peak, 0);
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer holds freed blocks in its quarantine on purpose,
  // so the bound is checked on the program as built without it.
  constexpr bool kFreedMemoryIsKept = true;
#else
  constexpr bool kFreedMemoryIsKept = false;
#endif
  // Each point held while painting would take 80 MB or more.
  if (!kFreedMemoryIsKept) {
    EXPECT_LT(peak - resident, 48 * 1024) << "peak growth in KB while repainting";
  }
}

TEST_F(PlotWindowTest, RefreshReportsRemovedItemsAndDataTextListsRanges) {
  const double xs = engine_.Array({1, 2});
  const double out = engine_.Define(u"out", 4, [&](double* p) {
    p[0] = xs;
    p[1] = xs;
    p[2] = 2;
    return 1;
  });
  const double line = engine_.Define(u"line", 1, [](double* p) { return p[0]; });
  Plot({kIoarray, out, kIufun, line, kAdots, 2});
  window_->RefreshAll();
  EXPECT_EQ(state_.items[0]->Count(), 2u);
  ui_.ExpectModal("DlgShowTxt", [](QWidget* w) {
    const QString text = w->findChild<QPlainTextEdit*>("111")->toPlainText();
    EXPECT_EQ(text,
              "out：\n  Xmin：1.，Xmax：2.\n  Ymin：1.，Ymax：2.\n\n"
              "line：\n  Xmin：0.，Xmax：1.\n  Ymin：0.，Ymax：1.\n\n");
    return 0;
  });
  window_->ShowDataText();
  engine_.counts[out] = 2;
  ui_.ExpectMessage(kItemsRemoved, kPlotCaption);
  window_->RefreshAll();
  EXPECT_EQ(state_.items.size(), 1u);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(PlotWindowTest, CurveDialogAppliesCheckedSettingsAndTheMark) {
  const double line = engine_.Define(u"line", 1, [](double* p) { return p[0]; });
  const double xs = engine_.Array({1, 2});
  const double arrays = engine_.Define(u"arr", 3, [&](double* p) {
    p[0] = xs;
    p[1] = xs;
    p[2] = 2;
    return 1;
  });
  Plot({kIufun, line, kAthick, 3, kIgarray, arrays, kAdot, kAshape, 9});
  ui_.ExpectModal("DlgPlotCurveSet", [&](QWidget* w) {
    auto* d = static_cast<PlotCurveDialog*>(w);
    EXPECT_EQ(d->items->count(), 2);
    // The list takes the focus as the dialog opens, and selects nothing.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(d->items, &focus);
    EXPECT_TRUE(d->items->selectedItems().isEmpty());
    EXPECT_EQ(d->kind_label->text(), "请选择一条曲线（点）");
    EXPECT_EQ(d->thickness->text(), "");
    d->apply->click();  // nothing selected yet
    d->items->setCurrentRow(1);
    EXPECT_EQ(d->kind_label->text(), "所选图形为散点图");
    EXPECT_EQ(d->shape->count(), 13);
    EXPECT_EQ(d->shape->currentIndex(), 9);
    d->points->setText("40");  // ignored for arrays
    d->apply->click();
    EXPECT_EQ(state_.items[1]->points, 500);

    d->items->setCurrentRow(0);
    EXPECT_EQ(d->kind_label->text(), "所选图形为曲线图");
    EXPECT_EQ(d->shape->count(), 7);
    EXPECT_EQ(d->thickness->text(), "3");
    d->choose->click();
    EXPECT_EQ(d->Swatch(), 0xff0000u);  // the dialog's 0x0000ff is blue
    d->thickness->setText("101");
    d->points->setText("1");
    d->shape->setCurrentIndex(2);
    d->visible->setChecked(false);
    d->apply->click();
    const PlotItem& item = *state_.items[0];
    EXPECT_EQ(item.thickness, 3);
    EXPECT_EQ(item.points, 500);
    EXPECT_EQ(item.shape, 2);
    EXPECT_EQ(item.color, 0xff0000u);
    EXPECT_FALSE(item.visible);
    d->points->setText("2000000000");  // above the cap: refused with a message
    d->apply->click();
    EXPECT_EQ(state_.items[0]->points, 500);
    d->thickness->setText("7");
    d->points->setText("40");
    d->apply->click();
    EXPECT_EQ(state_.items[0]->thickness, 7);
    EXPECT_EQ(state_.items[0]->points, 40);
    d->thickness->setText("2");
    d->as_mark->click();
    EXPECT_EQ(state_.mark_color, 0xff0000u);
    EXPECT_EQ(state_.mark_size, 5);
    return 0;
  });
  ui_.ExpectMessage("请选择一条曲线！", kPlotCaption, MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  ui_.ExpectColor(0x0000ff);
  ui_.ExpectMessage(kTooManyPoints, kPlotCaption, MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  window_->OpenCurveDialog();
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(state_.items[0]->Count(), 40u);  // evaluated again with the new number of points
}

TEST_F(PlotWindowTest, AboutBoxIsWideEnoughForItsCaption) {
  const double line = engine_.Define(u"line", 1, [](double* p) { return p[0]; });
  Plot({kIufun, line});
  ui_.ExpectModal("DlgAbout", [](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "关于 QN2D");
    w->adjustSize();
    // The caption, with room for the title bar's icon and buttons.
    EXPECT_GE(w->width(), QFontMetrics(QApplication::font()).horizontalAdvance(w->windowTitle()) + 100);
    EXPECT_NE(w->findChild<QLabel*>(), nullptr);
    return 0;
  });
  window_->ShowAbout();
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(PlotWindowTest, ParameterDialogStepsParametersAndRanges) {
  double a = 1;
  const double param = engine_.Define(u"a", 1, [&](double* p) { return a += p[0]; });
  const double two = engine_.Define(u"two", 2, [](double*) { return 0; });
  const double line = engine_.Define(u"line", 1, [&](double* p) { return a * p[0]; });
  Plot({kIufun, line, kAdots, 3, kIsetpara, param, 0.5, kIsetpara, two, 1});
  ui_.ExpectModal("DlgPlotParaSet", [&](QWidget* w) {
    auto* d = static_cast<PlotParameterDialog*>(w);
    EXPECT_EQ(d->parameters->count(), 2);
    EXPECT_EQ(d->xmax->text(), "1.");
    EXPECT_EQ(d->xstep->text(), "0.1");
    d->parameters->setCurrentRow(0);
    EXPECT_EQ(d->current->text(), "1.");
    EXPECT_EQ(d->increment->text(), "0.5");
    d->increment->setText("2");
    d->Button(516)->click();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(d->current->text(), "3.");
    EXPECT_EQ(state_.parameters[0].value, 2);
    EXPECT_EQ(state_.items[0]->y.back(), 3);  // evaluated again
    d->Button(517)->click();
    EXPECT_EQ(a, 1);
    d->current->setText("10");
    d->Button(518)->click();
    EXPECT_EQ(a, 10);
    d->parameters->setCurrentRow(1);  // two parameters: removed
    EXPECT_EQ(state_.parameters.size(), 1u);
    EXPECT_EQ(d->parameters->count(), 1);

    d->xstep->setText("0.25");
    d->Button(526)->click();  // xmin + 0.25
    EXPECT_EQ(state_.xmin, 0.25);
    EXPECT_EQ(d->xmin->text(), "0.25");
    d->xstep->setText("2");
    d->Button(526)->click();  // would pass xmax
    EXPECT_EQ(state_.xmin, 0.25);
    d->xmin->setText("5");
    d->Button(528)->click();
    EXPECT_EQ(state_.xmin, 0.25);
    d->xstep->setText("-0.375");
    d->Button(532)->click();  // a negative step narrows; the ends meet and move apart
    EXPECT_DOUBLE_EQ(state_.xmin, 0.4375);
    EXPECT_DOUBLE_EQ(state_.xmax, 0.8125);
    return 0;
  });
  ui_.ExpectMessage("该参数（函数）已删除！", kPlotCaption);
  ui_.ExpectMessage("请先调整增量或最大值！", kPlotCaption, MsgButtons::Ok, MsgIcon::Information,
                    MsgResult::Ok);
  ui_.ExpectMessage("参数不符合要求！", kPlotCaption);
  window_->OpenParameterDialog();
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(PlotWindowTest, SelectDialogListsPicksAndKeepsChosenPointsInOrder) {
  const double xs = engine_.Array({0, 1, 3});
  const double ys = engine_.Array({5, 6, 7});
  const double down = engine_.Array({3, 1, 0});
  const double up = engine_.Define(u"up", 3, [&](double* p) {
    p[0] = xs;
    p[1] = ys;
    p[2] = 3;
    return 1;
  });
  const double back = engine_.Define(u"back", 3, [&](double* p) {
    p[0] = down;
    p[1] = ys;
    p[2] = 3;
    return 1;
  });
  Plot({kIx, 0, 3, kIgarray, up, kIgarray, back});
  window_->OpenSelectDialog();
  PlotSelectDialog* d = window_->SelectDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->sources->count(), 2);
  d->SelectSource(0);
  ASSERT_EQ(d->data->count(), 3);
  EXPECT_EQ(d->data->item(2)->text(), "3. , 7.");
  d->Pick(0.5);  // exactly halfway: the right one
  EXPECT_EQ(d->data->currentRow(), 1);
  EXPECT_EQ(d->current->text(), "1. , 6. :: 1");
  ASSERT_TRUE(d->Mark());
  EXPECT_EQ(d->Mark()->y, 6);
  d->choose->click();
  d->choose->click();
  d->data->setCurrentRow(0);
  d->choose->click();
  ASSERT_EQ(d->chosen->count(), 2);
  EXPECT_EQ(d->chosen->item(0)->text(), "0. , 5.");
  d->chosen->addItem("9. , 9.");
  d->chosen->setCurrentRow(2);
  EXPECT_EQ(d->current->text(), "9. , 9.");
  EXPECT_EQ(d->data->currentRow(), 0);

  // A source whose x values do not increase: asked whether to see the data.
  ui_.ExpectMessage("数据源不是按x递增的，无法进行操作！\r\n\r\n查看数据吗？", kPlotCaption,
                    MsgButtons::OkCancel, MsgIcon::None, MsgResult::Ok);
  ui_.ExpectModal("DlgShowTxt", [](QWidget* w) {
    EXPECT_EQ(w->findChild<QPlainTextEdit*>("111")->toPlainText(), "3. , 5.\n1. , 6.\n0. , 7.\n");
    return 0;
  });
  d->SelectSource(1);
  EXPECT_EQ(d->data->count(), 0);
  EXPECT_EQ(d->chosen->count(), 0);
  EXPECT_EQ(state_.selected_item, 1);
  ui_.ExpectMessage("无效的数据缓冲区！", kPlotCaption);
  d->SelectSource(5);
  EXPECT_TRUE(ui_.Verify());

  // A double click picks by the click's x; outside the plot's columns nothing.
  d->SelectSource(0);
  const auto frame =
      PlotFrameFor(state_, window_->Canvas()->rect(), window_->Canvas()->fontMetrics());  // x 0 .. 3
  ASSERT_TRUE(frame);
  const PixelRect r = frame->plot;
  window_->DoubleClicked(QPoint(r.left + r.Width() * 2 / 3 + 2, r.top + 5));  // just right of x = 2
  EXPECT_EQ(d->data->currentRow(), 2);
  window_->DoubleClicked(QPoint(r.left - 3, r.top + 5));
  EXPECT_EQ(d->data->currentRow(), 2);
  window_->DoubleClicked(QPoint(r.left + 1, r.top + 5));
  EXPECT_EQ(d->data->currentRow(), 0);

  // The timer closes it.
  window_->TimerTick();
  EXPECT_EQ(window_->SelectDialog(), nullptr);
}

TEST_F(PlotWindowTest, TimerDialogStartsAndStopsThePlotTimer) {
  const double line = engine_.Define(u"line", 1, [](double* p) { return p[0]; });
  Plot({kIufun, line});
  window_->OpenTimerDialog();
  PlotTimerDialog* d = window_->TimerDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->interval->text(), "500");
  d->interval->setText("30");
  d->start->click();
  EXPECT_TRUE(window_->TimerRunning());
  EXPECT_EQ(window_->TimerInterval(), 30);
  EXPECT_TRUE(state_.timer_on);
  d->stop->click();
  EXPECT_FALSE(window_->TimerRunning());
  EXPECT_FALSE(state_.timer_on);
  d->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window_->TimerDialog(), nullptr);
}

// A Plot call with Itimer in a window opened earlier without a timer (one
// example run after another) starts the timer as a new window would, and
// ticks refresh the call's dynamic arrays.
TEST_F(PlotWindowTest, ItimerStartsThePlotTimerOfAWindowAlreadyOpen) {
  FunTimerRecords records;
  std::unique_ptr<Qn2dWindows> windows(Qn2dWindows::Create(state_, engine_, records));
  ASSERT_TRUE(windows);
  const double line = engine_.Define(u"line", 1, [](double* p) { return p[0]; });
  PlotCall call;
  ASSERT_EQ(RunPlotKeywords(state_, engine_, std::vector<double>{kIufun, line}, nullptr, call), 0);
  windows->SyncPlotTimer(call.timer);
  windows->OpenPlot(true);
  PlotWindow* plot = windows->Plot();
  ASSERT_NE(plot, nullptr);
  EXPECT_FALSE(plot->TimerRunning());

  const double xs = engine_.Array({1, 2});
  int ticks = 0;
  const double input = engine_.Define(u"in", 4, [&](double* p) {
    p[0] = xs;
    p[1] = xs;
    p[2] = 2;
    return ++ticks < 3 ? 1 : 0;
  });
  call = PlotCall{};
  ASSERT_EQ(RunPlotKeywords(state_, engine_, std::vector<double>{kIclear, kItimer, 1, 60, kIiarray, input},
                            nullptr, call),
            0);
  windows->SyncPlotTimer(call.timer);
  EXPECT_TRUE(plot->TimerRunning());
  EXPECT_EQ(plot->TimerInterval(), 60);
  ASSERT_EQ(state_.items.size(), 1u);
  EXPECT_TRUE(state_.items[0]->active);
  plot->TimerTick();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(state_.items[0]->Count(), 2u);

  // A call without Itimer leaves a running timer alone; Itimer 0 stops it.
  call = PlotCall{};
  ASSERT_EQ(RunPlotKeywords(state_, engine_, std::vector<double>{kItitle, engine_.String(u"t")}, nullptr, call), 0);
  windows->SyncPlotTimer(call.timer);
  EXPECT_TRUE(plot->TimerRunning());
  call = PlotCall{};
  ASSERT_EQ(RunPlotKeywords(state_, engine_, std::vector<double>{kItimer, 0, 60}, nullptr, call), 0);
  windows->SyncPlotTimer(call.timer);
  EXPECT_FALSE(plot->TimerRunning());
  windows->CloseAll();
}

TEST_F(PlotWindowTest, OneWindowOfEachKindAndIclearStopsThePlotTimer) {
  FunTimerRecords records;
  std::unique_ptr<Qn2dWindows> windows(Qn2dWindows::Create(state_, engine_, records));
  ASSERT_TRUE(windows);
  windows->OpenPlot(false);
  PlotWindow* plot = windows->Plot();
  ASSERT_NE(plot, nullptr);
  windows->OpenPlot(true);  // open already: the same window, the same flag
  EXPECT_EQ(windows->Plot(), plot);
  EXPECT_FALSE(windows->PlotAutoClose());

  PlotCall call;
  ASSERT_EQ(RunPlotKeywords(state_, engine_, std::vector<double>{kItimer, 1, 100}, nullptr, call), 0);
  plot->StartPlotTimer();
  windows->SyncPlotTimer();
  EXPECT_TRUE(plot->TimerRunning());
  ASSERT_EQ(RunPlotKeywords(state_, engine_, std::vector<double>{kIclear}, nullptr, call), 0);
  windows->SyncPlotTimer();
  EXPECT_FALSE(plot->TimerRunning());

  windows->OpenFunTimer(true);
  ASSERT_NE(windows->FunTimer(), nullptr);
  EXPECT_EQ(FunTimerWindow::Current(), windows->FunTimer());
  plot->close();  // the user closes the plot window; unloading closes the other
  windows->CloseAll();
  EXPECT_EQ(windows->FunTimer(), nullptr);
  EXPECT_EQ(windows->Plot(), nullptr);
}

}  // namespace
}  // namespace plot2dtest
