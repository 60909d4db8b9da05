// QN2D32W in the real engine, offscreen: loading and unloading, the
// constants, RGB, Plot's run errors, the plot window a script opens (also
// from a script thread), items removed after a recompile, PlotExe, and the
// FunTimer window calling a script function.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <thread>

#include "outside/engine/compile_error_codes.h"
#include "platform/scripted_ui.h"
#include "tests/outside/engine/engine_harness.h"

namespace plot2dtest {
namespace {

using namespace numora;

// Run fills this anew from the engine after each script. The name is an own copy, so a test can
// compare it after the workspace has been released.
struct RunError {
  int32_t level = 0;
  std::u16string name;
  int32_t code = 0;
};

// Hidden windows are skipped, so a window that was closed but not yet deleted counts as gone.
// Returns null when nothing matches.
QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// The mask drops the alpha byte, and only exact red counts: a pixel blended with the background by
// smoothing does not. Tests therefore ask for more than 100 pixels instead of a fixed number.
int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == 0xff0000;
  return n;
}

class Qn2dLibraryTest : public ::testing::Test {
 protected:
  Qn2dLibraryTest() : scoped_(ui_) {
    library_ = dlopen(NUMORA_DLL_DIR "/QN2D32W.dll", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library_, nullptr) << dlerror();
    entry_ = reinterpret_cast<TvxLibraryEntry>(dlsym(library_, "QnDll32W"));
  }
  // Runs before the members are destroyed, so the engine is still there for the unload. Windows
  // closed here may only be scheduled for deletion; their deferred deletes are sent by hand,
  // because after dlclose the library code they might need is no longer mapped.
  ~Qn2dLibraryTest() override {
    if (loaded_) Entry(0);
    CloseVisibleWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlclose(library_);
    // Nothing the library left behind (timers, posted calls) may fire once
    // it is gone.
    QTest::qWait(150);
  }

  // loaded_ becomes true only when a load succeeds. After a refused load or any unload it is
  // false, so the destructor does not unload a library that is not loaded.
  int32_t Entry(int32_t flag) {
    const int32_t result = entry_(engine_.kernel_handle(), flag, nullptr);
    loaded_ = flag != 0 && result != 0;
    return result;
  }

  // Runs a module the way the host does: holding the workspace.
  enginetest::Outcome Run(const std::u16string& source) {
    EXPECT_EQ(engine_.use(2), 0);
    enginetest::Outcome o = engine_.Run(source);
    const char16_t* name = nullptr;
    // Cleared first, because the name is only written when the engine returns one; otherwise the
    // name from the previous script would remain.
    error_ = {};
    // Read before use(0), while this run still holds the workspace.
    error_.level = engine_.get_run_err(&name, &error_.code);
    if (name) error_.name = name;
    engine_.use(0);
    return o;
  }

  static void CloseVisibleWindows() {
    for (const char* name : {"FunTimerClass", "PlotClass"})
      if (QWidget* w = TopLevel(name)) w->close();
  }

  // The order of these members matters: scoped_ is built from ui_, so ui_ has to come first.
  // Destruction goes the other way, and the engine outlives both.
  enginetest::Engine engine_{true};
  ScriptedUi ui_;
  ScopedUi scoped_;
  void* library_ = nullptr;
  TvxLibraryEntry entry_ = nullptr;
  bool loaded_ = false;
  RunError error_;
};

TEST_F(Qn2dLibraryTest, RegistersItsFunctionsAndConstants) {
  ASSERT_EQ(Entry(1), 1);
  const auto o =
      Run(u"qn2d::Iclear; qn2d::Iaxisshape; qn2d::Acut; qn2d::Vinsideframe; qn2d::Vgray; qn2d::Vhexagram;"
          u"qn2d::Vaxisequal; qn2d::RGB(255, 0, 0); qn2d::RGB(256, 1, 0); qn2d::RGB(-1, 2.9, 1);");
  ASSERT_EQ(o.compile_code, 0);
  // RGB puts red in the low byte, green in the next and blue in the third. Arguments lose their
  // fraction and keep their low 8 bits: 256 becomes 0, leaving 1 * 256 = 256, while -1 becomes 255
  // and 2.9 becomes 2, giving 255 + 512 + 65536.
  EXPECT_EQ(o.values, (std::vector<double>{0, 27, 40, 6, 8355711, 12, 2, 255, 256, 255 + 512 + 65536}));
  ASSERT_EQ(Entry(0), 1);
  EXPECT_EQ(Run(u"qn2d::Iclear;").compile_code, tavrix::kCompileUnknownVariable);
  EXPECT_EQ(Run(u"qn2d::RGB(1, 2, 3);").compile_code, tavrix::kCompileUnknownFunction);
}

TEST_F(Qn2dLibraryTest, PlotReportsItsRunErrors) {
  ASSERT_EQ(Entry(1), 1);
  struct Case {
    const char16_t* source;
    int32_t code;
  };
  for (const Case& c : {Case{u"qn2d::Plot(qn2d::Iclear, qn2d::Ix, 1, 0);", 3}, Case{u"qn2d::Plot(24);", 1},
                        Case{u"qn2d::Plot(qn2d::Iy, 0);", 2}, Case{u"qn2d::Plot(qn2d::Ititle, 100000);", 6},
                        Case{u"qn2d::Plot(qn2d::Iufun, 12345);", 4},
                        Case{u"f(x) = x; qn2d::Plot(qn2d::Iufun, @f, qn2d::Aprecision, -1);", 3}}) {
    Run(c.source);
    // Narrowing char by char works because the sources are plain ASCII, and each is longer than 10
    // characters.
    EXPECT_EQ(error_.level, 2) << std::string(c.source, c.source + 10);
    EXPECT_EQ(error_.name, u"qn2d::Plot");
    EXPECT_EQ(error_.code, c.code);
  }
  EXPECT_EQ(TopLevel("PlotClass"), nullptr);  // nothing shown after an error
}

TEST_F(Qn2dLibraryTest, PlotShowsTheCurveAndReportsItemsOfAChangedModule) {
  ASSERT_EQ(Entry(1), 1);
  Run(u"f(x) = x*x; g(x) = -x; qn2d::Plot(qn2d::Ititle, \"t\", qn2d::Iufun, @f, qn2d::Acolor, qn2d::Vred,"
      u" qn2d::Iufun, @g);");
  EXPECT_EQ(error_.level, 0);
  QWidget* plot = TopLevel("PlotClass");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->windowTitle(), "Plot");
  QWidget* canvas = plot->findChild<QWidget*>("PlotCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(RedPixels(canvas->grab().toImage()), 100);

  // A new module: function 1 now has another name, function 2 is gone.
  ui_.ExpectMessage("删除了一些不存在或不符合要求的项目！", "QN2D::Plot");
  // Plot without arguments goes back to the items of the earlier call. Both refer to functions the
  // new module no longer has, so the red curve must vanish too.
  Run(u"h(x) = x; qn2d::Plot();");
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(RedPixels(canvas->grab().toImage()), 0);
  EXPECT_EQ(TopLevel("PlotClass"), plot);  // the same window
}

// The numbers of the data text (menu "搜索实验数据最大值最小值...") in order.
std::vector<double> Numbers(const QString& text) {
  std::vector<double> numbers;
  // An exponent is taken only with its sign, so 1.5e-07 is one number. The letter e in a label
  // matches nothing by itself.
  QRegularExpression number("-?[0-9.]+(e[-+][0-9]+)?");
  for (auto it = number.globalMatch(text); it.hasNext();) numbers.push_back(it.next().captured().toDouble());
  return numbers;
}

TEST_F(Qn2dLibraryTest, ParametricAndImplicitCurvesThroughTheEngine) {
  ASSERT_EQ(Entry(1), 1);
  // The range of c is one full turn, 2 * pi, so both coordinates reach their extremes. The curve e
  // is where x^2 + y^2 - 1 is zero.
  Run(u"c(t, x, y) = x = cos(t), y = 2*sin(t); e(x, y) = x^2 + y^2 - 1;"
      u"qn2d::Plot(qn2d::Ix, -1, 1, qn2d::Ipfun, @c, qn2d::Arange, 0, 6.283185307179586,"
      u" qn2d::Iifun, @e, qn2d::Arange, -1, 1);");
  ASSERT_EQ(error_.level, 0);
  QWidget* plot = TopLevel("PlotClass");
  ASSERT_NE(plot, nullptr);
  QString text;
  // The handler is set up before the action is triggered, since a modal dialog keeps trigger()
  // from returning until it is dealt with.
  ui_.ExpectModal("DlgShowTxt", [&](QWidget* w) {
    text = w->findChild<QPlainTextEdit*>("111")->toPlainText();
    return 0;
  });
  for (QAction* a : plot->findChildren<QAction*>())
    if (a->text() == "搜索实验数据最大值最小值...") a->trigger();
  ASSERT_TRUE(ui_.Verify());
  ASSERT_TRUE(text.startsWith("c：\n  Xmin：")) << text.toStdString();
  ASSERT_TRUE(text.contains("\ne：\n")) << text.toStdString();
  const std::vector<double> n = Numbers(text);
  // Two curves with four numbers each, in the order x minimum, x maximum, y minimum, y maximum.
  ASSERT_EQ(n.size(), 8u);
  EXPECT_NEAR(n[0], -1, 1e-4);  // the parametric curve: x = cos t, y = 2 sin t
  // Exact, unlike its neighbours: the range starts at t = 0, where cos is exactly 1. The other
  // extremes lie at values of t that sampling only comes close to.
  EXPECT_EQ(n[1], 1);
  EXPECT_NEAR(n[2], -2, 1e-4);
  EXPECT_NEAR(n[3], 2, 1e-4);
  for (int i = 4; i < 8; ++i) EXPECT_NEAR(std::fabs(n[i]), 1, 1e-5) << i;  // the unit circle
}

TEST_F(Qn2dLibraryTest, PlotFromTheScriptThreadOpensTheWindowOnTheGuiThread) {
  ASSERT_EQ(Entry(1), 1);
  std::atomic<bool> done = false;
  std::thread script([&] {
    Run(u"f(x) = x; qn2d::Plot(qn2d::Iufun, @f, qn2d::Acolor, 255);");
    done = true;
  });
  // Waiting this way keeps the GUI thread's event loop running, which the script thread needs to
  // get its window opened there. Calling join() straight away would block that loop. After the
  // join, error_ and the windows can be read without a race.
  QTRY_VERIFY_WITH_TIMEOUT(done.load(), 5000);
  script.join();
  QWidget* plot = TopLevel("PlotClass");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->thread(), QCoreApplication::instance()->thread());
  EXPECT_GT(RedPixels(plot->findChild<QWidget*>("PlotCanvas")->grab().toImage()), 100);
}

TEST_F(Qn2dLibraryTest, PlotExeRefreshesOutputArrays) {
  ASSERT_EQ(Entry(1), 1);
  // Each call of g yields two points at height k and then raises k, so the line moves from one
  // refresh to the next.
  Run(u"g(xa, ya, n, p : static k) = xa = test::vec(2), ya = test::vec(2), xa[1] = 1, ya[0] = k, ya[1] = k,"
      u" n = 2, k++, 1;"
      u"qn2d::Plot(qn2d::Iydynamic, 1, qn2d::Ioarray, @g, qn2d::Acolor, 255); qn2d::PlotExe();");
  EXPECT_EQ(error_.level, 0);
  QWidget* plot = TopLevel("PlotClass");
  ASSERT_NE(plot, nullptr);
  QWidget* canvas = plot->findChild<QWidget*>("PlotCanvas");
  QTRY_VERIFY_WITH_TIMEOUT(RedPixels(canvas->grab().toImage()) > 100, 2000);
}

TEST_F(Qn2dLibraryTest, UnloadClosesAnAutoClosingFunTimerAndWaitsForTheOther) {
  ASSERT_EQ(Entry(1), 1);
  Run(u"qn2d::FunTimer();");
  ASSERT_NE(TopLevel("FunTimerClass"), nullptr);
  Run(u"qn2d::FunTimer(2);");  // already open: nothing changes
  // Nobody closes the window here, so this call returns only if the second FunTimer call left the
  // first one's auto-closing mode in place.
  EXPECT_EQ(Entry(0), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TopLevel("FunTimerClass"), nullptr);

  ASSERT_EQ(Entry(1), 1);
  Run(u"qn2d::FunTimer(2.7);");
  QWidget* window = TopLevel("FunTimerClass");
  ASSERT_NE(window, nullptr);
  bool closed_by_user = false;
  // The timer can fire only while events are processed, and nothing before the unload does that. A
  // true flag therefore proves that Entry(0) itself kept the loop running.
  QTimer::singleShot(50, [&] {
    closed_by_user = true;
    window->close();
  });
  EXPECT_EQ(Entry(0), 1);  // returns only after the user closed it
  EXPECT_TRUE(closed_by_user);
}

TEST_F(Qn2dLibraryTest, UnloadAfterTheProgramsEventLoopEndedWaitsForNobody) {
  // At the program's end nobody is left to close a FunTimer(2) window: the
  // wait would never end.
  ASSERT_EQ(Entry(1), 1);
  Run(u"qn2d::FunTimer(2);");
  ASSERT_NE(TopLevel("FunTimerClass"), nullptr);
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });  // no window closed
  QApplication::exec();  // its end announces that the program quits
  // Turns an endless wait into a failure: if the unload is still processing events after 5
  // seconds, the guard reports it and closes the window so that the test can go on.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    ADD_FAILURE() << "unloading waited at the program's end";
    if (QWidget* w = TopLevel("FunTimerClass")) w->close();
  });
  guard.start(5000);
  EXPECT_EQ(Entry(0), 1);
  EXPECT_EQ(TopLevel("FunTimerClass"), nullptr);
}

TEST_F(Qn2dLibraryTest, FunTimerCallsTheScriptFunctionAndPrintsIntoItsPane) {
  ASSERT_EQ(Entry(1), 1);
  // The last expression is the answer to the timer. The calls print 0, 1 and 2 and then compare 1,
  // 2 and 3 with 3, so the third answers 0.
  Run(u"tick(: static n) = print(\"n=\", n), n++, n < 3; qn2d::FunTimer();");
  QWidget* window = TopLevel("FunTimerClass");
  ASSERT_NE(window, nullptr);
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == "计时器设置(&S)" && a->shortcut() == QKeySequence(Qt::Key_F1)) a->trigger();
  QWidget* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "DlgFunTimer") dialog = w;
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QLineEdit*>("33")->setText("5");
  dialog->findChild<QLineEdit*>("35")->setText("tick");
  QPushButton* start = nullptr;
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == "开始" && !start) start = b;
  ASSERT_NE(start, nullptr);
  start->click();
  auto* pane = window->findChild<QPlainTextEdit*>("30");
  QTRY_COMPARE_WITH_TIMEOUT(pane->toPlainText(), QString("n=0n=1n=2"), 3000);
  // Leaves time for a fourth call to show up; the comparison above already succeeds the moment the
  // third text arrives.
  QTest::qWait(50);
  EXPECT_EQ(pane->toPlainText(), "n=0n=1n=2");  // the third call answered 0: stopped
}

TEST_F(Qn2dLibraryTest, RefusesToLoadWithoutTheWorkspaceKey) {
  // The library binds the kernel and looks for UseTavrix: a kernel whose
  // module library is not loaded has none.
  enginetest::Engine::InsertKeyFn insert = engine_.insert_key;
  // Inserting the name again with a null entry hides the real one from the library's lookup. The
  // second argument is the length of the name.
  insert("UseTavrix", 9, TVX_KEY_ENTRY, nullptr, 0, nullptr);
  EXPECT_EQ(Entry(1), 0);
  EXPECT_TRUE(ui_.Verify());
}

// HookBox is handed over as a plain function pointer and cannot capture anything, so its records
// live in a static. They outlast a test, which is why the test clears them first.
std::vector<std::pair<std::u16string, std::u16string>>& HookBoxes() {
  static std::vector<std::pair<std::u16string, std::u16string>> boxes;
  return boxes;
}
int32_t HookBox(const char16_t* text, const char16_t* caption, int32_t) {
  HookBoxes().emplace_back(text, caption);
  return 1;
}

TEST_F(Qn2dLibraryTest, RefusesToLoadWithoutTheDataExtensionAndSaysSo) {
  HookBoxes().clear();
  engine_.insert_key("QnMessageBox", 12, TVX_KEY_ENTRY, reinterpret_cast<void*>(&HookBox), 0, nullptr);
  engine_.insert_key("IsQnData", 8, TVX_KEY_ENTRY, nullptr, 0, nullptr);
  EXPECT_EQ(Entry(1), 0);
  ASSERT_EQ(HookBoxes().size(), 1u);
  EXPECT_EQ(HookBoxes()[0].first, u"该库需要QnData32W.dll的支持！请先加载QnData32W.dll。");
  EXPECT_EQ(HookBoxes()[0].second, u"QN2D");
  // A refused load must not leave constants behind.
  EXPECT_EQ(Run(u"qn2d::Iclear;").compile_code, tavrix::kCompileUnknownVariable);
}

}  // namespace
}  // namespace plot2dtest
