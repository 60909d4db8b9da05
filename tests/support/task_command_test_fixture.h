#pragma once

// The command test setting for a task window: its bench over its own grid,
// reporting through the main window's workbench.

#include <string>
#include <string_view>
#include <vector>

#include "computewin/task_bench.h"
#include "tests/support/command_test_fixture.h"

namespace numora {

class TaskCommandTest : public ScriptedSessionTest {
 protected:
  TaskCommandTest() : main_(main_doc_, main_readings_), tb_(task_doc_, task_readings_, main_) {}

  // The window's grid becomes exactly these rows (row 0 and column 0 stay captions).
  void Enter(const Texts& rows) {
    task_doc_.Clear();
    task_doc_.Resize(static_cast<int>(rows[0].size()) + 1, static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        task_doc_.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
  }

  // A message box of the program expected next.
  void ExpectMessage(std::string_view text) { ui_.ExpectMessage(std::string(text), std::string(kAppTitle)); }

  // Runs the item after whatever the UI was told to expect; expects one
  // result report, written inside its size.
  const ResultReport& RunReport(const char* item) {
    const int before = main_.ResultReportsShown();
    EXPECT_TRUE(tb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(before + 1, main_.ResultReportsShown()) << item;
    const ResultReport& r = tb_.CurrentResultReport();
    EXPECT_FALSE(r.WroteOutside()) << item;
    return r;
  }

  // Runs the item after these messages; expects one notepad report and
  // returns its lines.
  const std::vector<std::string>& RunText(const char* item,
                                          const std::vector<std::string_view>& messages = {}) {
    for (std::string_view m : messages) ExpectMessage(m);
    const int before = main_.TextReportsShown();
    EXPECT_TRUE(tb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(before + 1, main_.TextReportsShown()) << item;
    return tb_.CurrentTextReport().Lines();
  }

  // Runs the item after whatever the UI was told to expect; expects no
  // report of either kind. `ok` is whether it ended without an error.
  void RunWithoutReport(const char* item, bool ok = true) {
    const int results = main_.ResultReportsShown(), texts = main_.TextReportsShown();
    EXPECT_EQ(ok, tb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(results, main_.ResultReportsShown()) << item;
    EXPECT_EQ(texts, main_.TextReportsShown()) << item;
  }

  // Runs the item expecting exactly this message box (none when empty), no
  // report and no error.
  void RunMessage(const char* item, std::string_view message) {
    if (!message.empty()) ExpectMessage(message);
    SCOPED_TRACE(message);
    RunWithoutReport(item);
  }

  GridDocument main_doc_;
  FixedGridReadings main_readings_;
  Workbench main_;
  GridDocument task_doc_;
  FixedGridReadings task_readings_;
  TaskBench tb_;
};

}  // namespace numora
