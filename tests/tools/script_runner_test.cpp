// numora_script_run on scripts that compile, fail to compile, stop on a run
// error, outlast the time limit or make a library show a message box.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
  double seconds = 0;
  long peak_kb = 0;  // the runner's peak resident memory
};

using numora::testing::ReadBytes;

class ScriptRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "numora_runner_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Runs the runner on a file holding `source` (UTF-8); `options` go before
  // the file name.
  RunResult RunSource(const std::string& source, const std::string& options = "") {
    const fs::path script = folder_ / "script.txt";
    std::ofstream(script, std::ios::binary) << source;
    return RunFile(script, options);
  }

  RunResult RunFile(const fs::path& script, const std::string& options = "") {
    const fs::path out = folder_ / "out.txt";
    const fs::path err = folder_ / "err.txt";
    const std::string command = std::string("'") + NUMORA_BIN_DIR "/numora_script_run' " + options + " '" +
                                script.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = -1;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
      if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
      r.peak_kb = usage.ru_maxrss;  // the shell's and the runner's, whichever is larger
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.out = ReadBytes(out);
    r.err = ReadBytes(err);
    return r;
  }

  fs::path folder_;
};

TEST_F(ScriptRunner, PrintsThePaneAndTellsHowTheRunEnded) {
  struct Case {
    const char* source;
    int exit_code;
    const char* in_pane;
  };
  for (const Case& c : {
           Case{"f(x) = x*x; f(3); print(\"行一\\r行二\\r\\n\");", 0, "，成功！\n\n9行一\n行二\n"},
           // A CR ending one piece and the LF beginning the next are one line
           // break, as in the pane.
           Case{"print(\"a\\r\", \"\\nb\");", 0, "，成功！\na\nb\n0"},
           Case{"1 + ;", 1, "，失败！"},
           Case{"math::outm(5);", 2, "运行错误！math::outm（错误代码：2，级别：1）"},
           Case{"qnopt::SimOpt(7);", 2, "运行错误！qnopt::SimOpt"},
       }) {
    SCOPED_TRACE(c.source);
    const RunResult r = RunSource(c.source);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_NE(r.out.find(c.in_pane), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(ScriptRunner, NothingRunsWithoutAReadableFileOrWithBadArguments) {
  EXPECT_EQ(RunFile(folder_ / "missing.txt").exit_code, 3);
  EXPECT_EQ(RunSource("1;", "--bogus").exit_code, 3);
  // A limit is a whole number of seconds the host can hold, said as such.
  for (const char* limit : {"0", "-3", "5x", "1e3", "99999999999", "2147483648", "''"}) {
    SCOPED_TRACE(limit);
    const RunResult r = RunSource("1;", std::string("--limit ") + limit);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("the limit is a whole number of seconds from 1 to 2147483647"), std::string::npos)
        << r.err;
  }
  const RunResult r = RunSource("1;", "--limit 2147483647");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("\n1\n"), std::string::npos) << r.out;
}

TEST_F(ScriptRunner, ALibrarysMessageBoxGoesToStandardErrorAndTheRunGoesOn) {
  // A plot item whose function has the wrong number of parameters is
  // removed with the plot's message.
  const RunResult r = RunSource("f(x, y) = x; qn2d::Plot(qn2d::Iclear, qn2d::Iufun, @f); 7;");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.err, "[QN2D::Plot] 删除了一些不存在或不符合要求的项目！\n");
  EXPECT_NE(r.out.find("\n0\n7\n"), std::string::npos) << r.out;
}

TEST_F(ScriptRunner, TheWatchdogStopsARunPastItsLimit) {
  const RunResult r = RunSource("spin(: i) = while(1, i++), i; spin();", "--limit 1");
  EXPECT_EQ(r.exit_code, 2) << r.out;
  EXPECT_EQ(r.err, "[程序运行监视器！] 程序还在运行，是否终止计算？\n");
  EXPECT_NE(r.out.find("用户中断了Tavrix运行。"), std::string::npos) << r.out;
  EXPECT_LT(r.seconds, 30);  // a bound against hanging, not a speed target
}

TEST_F(ScriptRunner, LongLibraryLoopsEndSoonAfterTheWatchdogsStop) {
  // Before, the library went on to its end after the stop: printing ten
  // million labelled lines takes some 14 s, the products some 20 s. Now it
  // ends within a few rows or pieces. (The objects are small enough to be
  // made well within the limit.)
  struct Case {
    const char* source;
    long peak_mb;  // the objects the script makes, and the program
  };
  for (const Case& c : {
           Case{"math::outm(math::array(1e7, 1), 6, 1, 1);", 80 + 150},
           Case{"f(: A, B) = A = math::ones(4000,1000), B = math::ones(1000,4000), math::mmul(A, B); f();",
                2 * 32 + 2 * 128 + 150},
           Case{"f(: A, B) = A = math::matrix(4000,1000), B = math::matrix(1000,4000), A * B; f();",
                2 * 32 + 2 * 128 + 150},
       }) {
    SCOPED_TRACE(c.source);
    const RunResult r = RunSource(c.source, "--limit 1");
    EXPECT_EQ(r.exit_code, 2) << r.out;
    EXPECT_NE(r.out.find("运行错误！用户中断了Tavrix运行。"), std::string::npos) << r.out.substr(0, 300);
    EXPECT_LT(r.seconds, 7);  // a bound on the subprocess, not a speed goal
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(r.peak_kb, c.peak_mb * 1024) << "peak resident memory in KB";
#endif
  }
}

TEST_F(ScriptRunner, ALoopReplacingALargeArrayKeepsItsMemoryNearWhatIsLive) {
  // Each pass makes a new 8 MB array and drops the old one: kept all, 60
  // passes would hold about 500 MB; two arrays are live at a time.
  const RunResult r = RunSource(
      "f(: i, A) = A = math::ones(1000,1000), while(i < 60, A = A + math::rn(1), i++), A[0,0]; f();");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("\n61\n"), std::string::npos) << r.out;
  EXPECT_GT(r.peak_kb, 0);
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer holds freed blocks in its quarantine on purpose,
  // so the bound is checked on the program as built without it.
  constexpr bool kFreedMemoryIsKept = true;
#else
  constexpr bool kFreedMemoryIsKept = false;
#endif
  if (!kFreedMemoryIsKept) {
    EXPECT_LT(r.peak_kb, 200 * 1024) << "peak resident memory in KB";
  }
}

}  // namespace
