// The script window as the program hosts it: the program's windows, the real
// UI service (so the window is shown modal as the user sees it), the engine
// with the qn2d library in its "dll" folder. The plot and FunTimer windows a
// script opens are driven through the window system, as a user would: input
// a modal window blocks does not get through that way.
//
// Every wait is bounded by the test: when a step cannot finish, a guard ends
// it by force (closing the windows directly) and the test fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

#include "core/main_window.h"
#include "core/startup.h"
#include "host_fixture.h"
#include "platform/qt_ui_service.h"
#include "platform/ui_service.h"
#include "scripthost/script_window.h"

namespace numora {
namespace {

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// The close button of the window's frame.
void CloseByUser(QWidget* window) {
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
}

// A mouse click at a point of a widget, delivered to its window.
void ClickByUser(QWidget* widget, QPoint at) {
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

class ScriptProgramTest : public ::testing::Test {
 protected:
  ScriptProgramTest() : installed_(ui_) {
    BindCommands(MainWindowCommands());
    BindWindowFactories(ScriptWindowFactories());
    folder_.AddEngine();
    folder_.Link(NUMORA_DLL_DIR "/QN2D32W.dll", "dll/QN2D32W.dll");
    std::ofstream(folder_.Path() / "LP.dll") << "";  // start-up asks nothing about it
    windows_ = std::make_unique<ProgramWindows>();
    script_ = qobject_cast<TFrmqncom*>(windows_->Main().Bench().Window("Frmqncom"));
  }
  ~ScriptProgramTest() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
    windows_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // 文件 > "Tavrix应用" of the main window: returns when the script window
  // was closed again. `steps` runs while it is open.
  void OpenScriptWindow(const std::function<void()>& steps) {
    QTimer::singleShot(0, [&] {
      steps();
      ended_ = true;
    });
    // The guard: a step that hangs (a wait for a window the user cannot
    // close) is ended by force.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the script window could not be closed in time";
      for (const char* name : {"DlgFunTimer", "DlgPlotTimer", "FunTimerClass", "PlotClass"})
        if (QWidget* w = TopLevel(name)) w->close();
      QTimer::singleShot(100, [this] { script_->close(); });
    });
    guard.start(20000);
    windows_->Main().Action("jwenj2")->trigger();
    EXPECT_TRUE(ended_);
    EXPECT_FALSE(script_->isVisible());
    EXPECT_FALSE(script_->Host().Loaded());
  }

  void Compute(const QString& source) {
    script_->RichEdit1->setPlainText(source);
    QSignalSpy finished(script_, &TFrmqncom::RunFinished);
    script_->tool2Click();
    ASSERT_TRUE(finished.wait(10000));
  }

  QtUiService ui_;
  ScopedUi installed_;
  hosttest::ProgramFolder folder_;
  std::unique_ptr<ProgramWindows> windows_;
  TFrmqncom* script_ = nullptr;
  bool ended_ = false;
};

TEST_F(ScriptProgramTest, PlotAndFunTimerWindowsTakeInputUnderTheScriptWindow) {
  ASSERT_NE(script_, nullptr);
  OpenScriptWindow([&] {
    ASSERT_TRUE(script_->isVisible());
    ASSERT_TRUE(script_->isModal());  // the main window waits for it
    Compute("f(x) = x*x; qn2d::Plot(qn2d::Iufun, @f); qn2d::FunTimer(2);");
    QWidget* plot = TopLevel("PlotClass");
    QPointer<QWidget> fun_timer = TopLevel("FunTimerClass");
    ASSERT_NE(plot, nullptr);
    ASSERT_NE(fun_timer, nullptr);

    // The plot's 设置(S) menu, clicked, and its item 计时器设置(T): the dialog opens.
    QMenuBar* bar = plot->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* settings = nullptr;
    for (QAction* a : bar->actions())
      if (a->text() == "设置(&S)") settings = a;
    ASSERT_NE(settings, nullptr);
    ClickByUser(bar, bar->actionGeometry(settings).center());
    QMenu* menu = settings->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000)) << "the menu did not open";
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == "计时器设置(&T)...") item = a;
    ASSERT_NE(item, nullptr);
    ClickByUser(menu, menu->actionGeometry(item).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return TopLevel("DlgPlotTimer") != nullptr; }, 2000));
    CloseByUser(TopLevel("DlgPlotTimer"));
    EXPECT_TRUE(QTest::qWaitFor([] { return TopLevel("DlgPlotTimer") == nullptr; }, 2000));

    // FunTimer's F1 opens its settings.
    fun_timer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fun_timer));
    QTest::keyClick(fun_timer->windowHandle(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([] { return TopLevel("DlgFunTimer") != nullptr; }, 2000));

    // The FunTimer window left open at unload is closed by the user ...
    CloseByUser(fun_timer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fun_timer || !fun_timer->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([] { return TopLevel("DlgFunTimer") == nullptr; }, 2000));
    // ... and the script window closes at once, the plot window with it.
    CloseByUser(script_);
    EXPECT_FALSE(script_->isVisible());
    EXPECT_EQ(TopLevel("PlotClass"), nullptr);
  });
}

TEST_F(ScriptProgramTest, ClosingWaitsForTheUserToCloseAFunTimerLeftOpen) {
  ASSERT_NE(script_, nullptr);
  OpenScriptWindow([&] {
    Compute("qn2d::FunTimer(2);");
    QPointer<QWidget> fun_timer = TopLevel("FunTimerClass");
    ASSERT_NE(fun_timer, nullptr);
    // While closing waits, the user closes the FunTimer window.
    bool waited = false;
    QTimer::singleShot(200, [&] {
      waited = script_->Unloading();
      if (fun_timer) CloseByUser(fun_timer);
    });
    CloseByUser(script_);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(script_->isVisible());
    EXPECT_TRUE(!fun_timer || !fun_timer->isVisible());
  });
}

}  // namespace
}  // namespace numora
