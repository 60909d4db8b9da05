#pragma once

// The command test setting for a task window: its bench over its own grid,
// reporting through the main window's workbench.

#include <string>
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

  GridDocument main_doc_;
  FixedGridReadings main_readings_;
  Workbench main_;
  GridDocument task_doc_;
  FixedGridReadings task_readings_;
  TaskBench tb_;
};

}  // namespace numora
