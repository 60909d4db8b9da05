// Compiling and running scripts through the host, and the watchdog.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host_fixture.h"
#include "outside/engine/compile_error_codes.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "scripthost/compile_errors.h"
#include "scripthost/engine_host.h"
#include "scripthost/extension_list.h"
#include "scripthost/library_handle.h"
#include "scripthost/watchdog.h"

namespace numora {
namespace {

using hosttest::Narrow;

const std::u16string kCompiled = u"\r\n\r\n编译计算模块：0，成功！\r\n";
const std::u16string kFailed = u"\r\n\r\n编译计算模块：0，失败！\r\n";

class ComputeTest : public ::testing::Test {
 protected:
  ComputeTest() : installed_(ui_), list_(extension_list::kColCount, extension_list::kInitialRowCount) {
    folder_.AddEngine();
    host_ = std::make_unique<EngineHost>(list_);
    EXPECT_TRUE(host_->LoadSequence());
    pane_.Clear();
  }

  template <typename F>
  F Kernel(const char* name) {
    return reinterpret_cast<F>(LibrarySymbol(host_->EngineModule(), name));
  }
  int32_t PendingLevel() {
    return Kernel<int32_t (*)(const char16_t**, int32_t*)>("GetRunErr")(nullptr, nullptr);
  }

  hosttest::ProgramFolder folder_;
  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument list_;
  hosttest::RecordingPane pane_;
  std::unique_ptr<EngineHost> host_;
};

TEST_F(ComputeTest, ResultsAndOutputAreAppendedInOrder) {
  const ComputeOutcome o = host_->CompileAndRun(u"f(x) = x*2;\nf(21);\nprint(\"hi\");\n0.5;");
  EXPECT_EQ(o.kind, ComputeOutcome::Kind::Ran);
  EXPECT_EQ(pane_.Text(), kCompiled + u"\r\n42hi\r\n0\r\n0.5");

  // A second run appends after the first.
  host_->CompileAndRun(u"1;");
  EXPECT_EQ(pane_.Text(), kCompiled + u"\r\n42hi\r\n0\r\n0.5" + kCompiled + u"\r\n1");
}

TEST_F(ComputeTest, ResultCallbacksFormatTheirValues) {
  OutputIntResult(-12);
  OutputRealResult(1e-5);
  OutputComplexResult(1, -2);
  OutputComplexResult(1.5, 0);
  OutputToResults(u"x y ");
  const std::string small = GeneralText(1e-5);
  EXPECT_EQ(Narrow(pane_.Text()), "\r\ni:-12\r\n" + small + "\r\nc:1-2i\r\nc:1.5+0ix y ");
}

TEST_F(ComputeTest, CompileErrorAppendsTheCodesText) {
  const std::u16string source = u"f(x) = x;\n1 # 2;";
  const ComputeOutcome o = host_->CompileAndRun(source);
  ASSERT_EQ(o.kind, ComputeOutcome::Kind::CompileFailed);
  EXPECT_EQ(o.code, 7);
  EXPECT_EQ(o.begin, 12);  // UTF-16 positions of the editor text
  EXPECT_EQ(o.end, 12);
  EXPECT_EQ(pane_.Text(), kFailed + std::u16string(CompileErrorText(tavrix::kCompileUnknownCharacter)));
}

TEST_F(ComputeTest, ANulDoesNotEndTheText) {
  // Before, the text ended at the NUL and "1" ran as if it were all.
  const std::u16string source(u"1;\0 2;\n3;", 9);
  const ComputeOutcome o = host_->CompileAndRun(source);
  ASSERT_EQ(o.kind, ComputeOutcome::Kind::CompileFailed);
  EXPECT_EQ(o.code, 7);
  EXPECT_EQ(o.begin, 2);
  EXPECT_EQ(o.end, 2);
  EXPECT_EQ(pane_.Text(), kFailed + std::u16string(CompileErrorText(tavrix::kCompileUnknownCharacter)));
}

TEST_F(ComputeTest, OverlongSourceIsRefusedNotCut) {
  // Exactly the longest source compiles ...
  std::u16string longest = u"1;" + std::u16string(kMaxSourceLength - 2, u' ');
  EXPECT_EQ(host_->CompileAndRun(longest).kind, ComputeOutcome::Kind::Ran);
  pane_.Clear();

  // ... one more character is refused, even though its first 99,999 would compile.
  const ComputeOutcome o = host_->CompileAndRun(longest + u"+");
  ASSERT_EQ(o.kind, ComputeOutcome::Kind::CompileFailed);
  EXPECT_EQ(o.code, 39);
  EXPECT_EQ(o.begin, static_cast<int32_t>(kMaxSourceLength));
  EXPECT_EQ(o.end, static_cast<int32_t>(kMaxSourceLength));
  EXPECT_EQ(pane_.Text(), kFailed + u"源代码太长或字符串太多!");
  // The workspace was released.
  EXPECT_EQ(host_->CompileAndRun(u"2;").kind, ComputeOutcome::Kind::Ran);
}

TEST_F(ComputeTest, BusyWorkspaceDoesNothingVisible) {
  auto search = Kernel<void* (*)(const char*, int32_t, int32_t)>("SearchKey");
  auto use = reinterpret_cast<TvxUseTavrix>(search("UseTavrix", 9, TVX_KEY_ENTRY));
  ASSERT_EQ(use(1), 0);
  EXPECT_EQ(host_->CompileAndRun(u"1;").kind, ComputeOutcome::Kind::Busy);
  EXPECT_TRUE(pane_.Text().empty());
  use(0);
  EXPECT_EQ(host_->CompileAndRun(u"1;").kind, ComputeOutcome::Kind::Ran);
}

// Runs a script on a thread of its own under a watchdog, the way the window
// does. With `after_interruption` the run's thread starts only once the
// watchdog has sent its interruption, as when the box is closed while the
// source is still compiling. Whatever happens, the run is stopped after ten
// seconds with an error of its own (level 1, "backstop"), so that a watchdog
// that lost its interruption fails the test instead of hanging it.
struct WatchedRun {
  ComputeOutcome outcome;
  bool box_requested = false;
};

WatchedRun RunWatched(EngineHost& host, const std::u16string& source, std::chrono::milliseconds limit,
                      bool after_interruption = false) {
  if (after_interruption) {
    // The error an earlier run ended with would pass for the interruption:
    // taking the workspace clears it.
    auto search = reinterpret_cast<void* (*)(const char*, int32_t, int32_t)>(
        LibrarySymbol(host.EngineModule(), "SearchKey"));
    auto use = reinterpret_cast<TvxUseTavrix>(search("UseTavrix", 9, TVX_KEY_ENTRY));
    EXPECT_EQ(use(2), 0);
    use(0);
    EXPECT_FALSE(host.RunErrorPending());
  }
  host.Computing().store(1);
  host.WatchdogRunning().store(0);
  TTestThread* self = nullptr;
  TTestThread watchdog(host, limit, [&] { self->BoxClosed(); });
  self = &watchdog;
  watchdog.Start();
  if (after_interruption) {
    for (int i = 0; i < 10000 && !host.RunErrorPending(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(host.RunErrorPending());
  }

  WatchedRun run;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    run.outcome = host.CompileAndRun(source);
    done = true;
  });
  for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!done) {
    auto set = reinterpret_cast<void (*)(int32_t, const char16_t*, int32_t, int32_t, void*)>(
        LibrarySymbol(host.EngineModule(), "SetRunErr"));
    // Until the run has started, the engine clears what is set.
    while (!done) {
      set(1, u"backstop", 1, 0, nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  worker.join();
  host.Computing().store(0);
  run.box_requested = watchdog.BoxRequested();
  watchdog.Stop();
  return run;
}

TEST_F(ComputeTest, WatchdogStopsARunPastTheLimit) {
  // The interruption reaches the run while it executes, and also when it was
  // sent before the engine began executing (which clears pending errors).
  for (const bool after_interruption : {false, true}) {
    SCOPED_TRACE(after_interruption ? "interrupted before the run began" : "interrupted while running");
    pane_.Clear();
    const WatchedRun run = RunWatched(*host_, u"spin(: n) = while(1, n = n + 1); spin(); 5;",
                                      std::chrono::milliseconds(50), after_interruption);
    EXPECT_TRUE(run.box_requested);
    EXPECT_EQ(run.outcome.kind, ComputeOutcome::Kind::Ran);
    const std::string text = Narrow(pane_.Text());
    EXPECT_NE(text.find("用户中断了Tavrix运行。"), std::string::npos) << text;
    EXPECT_NE(text.find("级别：6"), std::string::npos) << text;
    EXPECT_EQ(text.find("\r\n5"), std::string::npos);  // the run stopped
    EXPECT_EQ(host_->WatchdogRunning().load(), 0);
  }
}

TEST_F(ComputeTest, RunEndingBeforeTheLimitShowsNoBox) {
  host_->Computing().store(1);
  TTestThread watchdog(*host_, std::chrono::seconds(10), [] { ADD_FAILURE() << "box asked for"; });
  watchdog.Start();
  EXPECT_EQ(host_->CompileAndRun(u"1;").kind, ComputeOutcome::Kind::Ran);
  host_->Computing().store(0);
  // The watchdog notices by itself, without being stopped.
  for (int i = 0; i < 2000 && host_->WatchdogRunning().load() != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(host_->WatchdogRunning().load(), 0);
  EXPECT_FALSE(watchdog.BoxRequested());
}

TEST_F(ComputeTest, InterruptionNeverOverwritesAPendingError) {
  Kernel<void (*)(int32_t, const char16_t*, int32_t, int32_t, void*)>("SetRunErr")(2, u"m::f", 3, 0, nullptr);
  host_->InterruptRun();
  EXPECT_EQ(PendingLevel(), 2);
}

TEST_F(ComputeTest, EvaluationsOutsideARunAreInterruptedAtTheTimeLimit) {
  // What a plot window's timer does on the GUI thread: take the workspace,
  // tell the host through its key, evaluate a script function, release.
  auto search = Kernel<void* (*)(const char*, int32_t, int32_t)>("SearchKey");
  auto watch = reinterpret_cast<int32_t (*)(int32_t)>(search("QnEvalWatch", 11, TVX_KEY_ENTRY));
  ASSERT_NE(watch, nullptr);
  ASSERT_EQ(host_->CompileAndRun(u"spin(: n) = while(1, n = n + 1); quick(x) = x + 1;").kind,
            ComputeOutcome::Kind::Ran);
  auto get_for =
      Kernel<uint8_t (*)(const char16_t*, int32_t, uint32_t, void*, void**, double**, int32_t*)>("GetFor");
  auto real_cal = Kernel<long double (*)(void*, double*)>("RealCal");
  auto use = reinterpret_cast<TvxUseTavrix>(search("UseTavrix", 9, TVX_KEY_ENTRY));
  const auto evaluate = [&](const char16_t* name, bool& interrupted) {
    void *unread = nullptr, *compiled = nullptr;
    double* params = nullptr;
    int32_t code = 0;
    EXPECT_TRUE(get_for(name, 2, 0, &unread, &compiled, &params, &code));
    EXPECT_EQ(use(2), 0);
    watch(1);
    const double v = static_cast<double>(real_cal(compiled, params));
    interrupted = watch(0) != 0;
    use(0);
    return v;
  };

  host_->SetTimeLimitSeconds(1);
  bool interrupted = true;
  EXPECT_EQ(evaluate(u"quick", interrupted), 1);
  EXPECT_FALSE(interrupted);
  const auto start = std::chrono::steady_clock::now();
  {
    // Forever, unless the host stops it; the test's own limit stops it too.
    std::atomic<bool> done{false};
    std::thread backstop([&] {
      for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!done)
        Kernel<void (*)(int32_t, const char16_t*, int32_t, int32_t, void*)>("SetRunErr")(1, u"test", 1, 0,
                                                                                         nullptr);
    });
    evaluate(u"spin", interrupted);
    done = true;
    backstop.join();
  }
  EXPECT_TRUE(interrupted);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The next holder of the workspace starts without the interruption.
  EXPECT_EQ(evaluate(u"quick", interrupted), 1);
  EXPECT_FALSE(interrupted);
}

TEST_F(ComputeTest, ExtensionBoxesGoThroughTheHost) {
  // A library asks for a box through the key the host published.
  auto search = Kernel<void* (*)(const char*, int32_t, int32_t)>("SearchKey");
  auto hook = reinterpret_cast<int32_t (*)(const char16_t*, const char16_t*, int32_t)>(
      search("QnMessageBox", 12, TVX_KEY_ENTRY));
  ASSERT_NE(hook, nullptr);
  ui_.ExpectMessage("tst::f", "TST 注册函数失败！", MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  hook(u"tst::f", u"TST 注册函数失败！", 1);
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
