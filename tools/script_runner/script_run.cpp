// numora_script_run: runs a script file through the real engine and the
// extension libraries of the "dll" folder beside the program, the way the
// script window's compute command does (a run on its own thread under the
// watchdog, the interface thread serving the plot and timer windows), and
// prints the result pane to standard output. Message boxes go to standard
// error, one line each ("[caption] text"), answered with their first button;
// windows stay offscreen.
//
//   numora_script_run [--limit SECONDS] FILE
//
// The file is read as the script window reads it (code_page.h). Exit status:
// 0 the script ran to its end, 1 it did not compile, 2 it stopped on a run
// error (the watchdog's interruption included), 3 nothing ran (bad
// arguments, an unreadable file, no engine).
#include <QApplication>
#include <QEventLoop>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/code_page.h"
#include "platform/grid_document.h"
#include "platform/utf16_convert.h"
#include "scripthost/engine_host.h"
#include "scripthost/pane_text.h"
#include "scripthost/result_output.h"
#include "scripthost/watchdog.h"
#include "tools/script_runner/console_ui.h"

namespace numora {
namespace {

constexpr int kRan = 0;
constexpr int kCompileFailed = 1;
constexpr int kRunError = 2;
constexpr int kNotRun = 3;

// The result pane as text on standard output: each piece as it comes, its
// line breaks as the pane shows them (a CR ending one piece and the LF
// beginning the next are one).
class StdoutPane : public ResultPane {
 public:
  void Append(std::u16string_view text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string out = Utf16ToUtf8(PaneLineBreaks(text, after_cr_));
    std::fwrite(out.data(), 1, out.size(), stdout);
  }

 private:
  std::mutex mutex_;
  bool after_cr_ = false;
};

int Usage() {
  std::fprintf(stderr, "usage: numora_script_run [--limit SECONDS] FILE\n");
  return kNotRun;
}

// The seconds of --limit: a whole number from 1 to the largest the host
// holds, nothing else ("5x", "1e3" and an overflowing number are refused).
std::optional<int32_t> LimitSeconds(std::string_view text) {
  int32_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds < 1) return std::nullopt;
  return seconds;
}

int Run(int argc, char** argv) {
  int32_t limit_seconds = 10;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--limit" && i + 1 < argc) {
      const std::optional<int32_t> seconds = LimitSeconds(argv[++i]);
      if (!seconds) {
        std::fprintf(stderr, "numora_script_run: --limit %s: the limit is a whole number of seconds from 1 to %d\n",
                     argv[i], std::numeric_limits<int32_t>::max());
        return Usage();
      }
      limit_seconds = *seconds;
    } else if (path.empty() && !arg.starts_with("--")) {
      path = arg;
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();

  std::u16string source;
  try {
    source = Utf8ToUtf16(ReadTextFile(path));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
    return kNotRun;
  }

  ConsoleUi ui;
  ScopedUi scoped_ui(ui);
  StdoutPane pane;
  ResultPane* previous_pane = SetResultPane(&pane);

  GridDocument extension_list;
  auto host = std::make_unique<EngineHost>(extension_list);
  if (!host->LoadSequence()) {
    SetResultPane(previous_pane);
    return kNotRun;
  }
  host->SetTimeLimitSeconds(limit_seconds);

  // The run, as the compute command makes it: the script on a thread of its
  // own, the watchdog beside it; the box it asks for is "answered" at once.
  host->Computing().store(1);
  std::unique_ptr<TTestThread> watchdog;
  watchdog = std::make_unique<TTestThread>(*host, std::chrono::seconds(limit_seconds), [&watchdog] {
    std::fprintf(stderr, "[%s] %s\n", std::string(kWatchdogCaption).c_str(), std::string(kWatchdogText).c_str());
    watchdog->BoxClosed();  // called on the watchdog's thread, which Stop() joins before the reset
  });
  watchdog->Start();

  ComputeOutcome outcome;
  bool run_error = false;
  QEventLoop loop;
  std::thread worker([&] {
    outcome = host->CompileAndRun(source);
    run_error = host->RunErrorPending();
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  host->Computing().store(0);
  watchdog->Stop();
  watchdog.reset();

  // Let the windows the script opened take their events once, then close
  // them as a user would, so that unloading never waits for anybody.
  QCoreApplication::processEvents();
  QApplication::closeAllWindows();
  QCoreApplication::processEvents();
  host.reset();
  SetResultPane(previous_pane);
  std::fputc('\n', stdout);
  std::fflush(stdout);

  if (outcome.kind == ComputeOutcome::Kind::CompileFailed) return kCompileFailed;
  if (outcome.kind != ComputeOutcome::Kind::Ran) return kNotRun;
  return run_error ? kRunError : kRan;
}

}  // namespace
}  // namespace numora

namespace {

// Standard error carries the message boxes only: the toolkit's own notes
// about the headless platform are dropped.
void ToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  // Headless unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(&ToolkitMessage);
  QApplication app(argc, argv);
  return numora::Run(argc, argv);
}
