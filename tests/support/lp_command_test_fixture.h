#pragma once

// The task-window command setting for the linear-programming commands: the
// program folder either holds LP.dll (the one built beside the program) or
// is an empty folder, so the commands take the simplex method.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_folder.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {

class LpCommandTest : public TaskCommandTest {
 protected:
  LpCommandTest()
      : empty_folder_(std::filesystem::temp_directory_path() /
                      ("numora-no-lp-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(empty_folder_);
    UseLibrary(false);
  }
  ~LpCommandTest() override {
    SetProgramFolder(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(empty_folder_, ignored);
  }

  // With LP.dll in the program folder, or without.
  void UseLibrary(bool with) {
    SetProgramFolder(with ? std::string(NUMORA_LP_FOLDER) : empty_folder_.string());
  }

  // Runs the item after these message boxes (a direction question is one
  // with its answer), expecting one result report.
  struct Box {
    std::string_view text;
    MsgResult answer = MsgResult::Ok;
  };
  const ResultReport& RunReport(const char* item, const std::vector<Box>& boxes = {}) {
    Expect(boxes);
    return TaskCommandTest::RunReport(item);
  }
  // Runs the item after these message boxes, expecting no report.
  void RunWithoutReport(const char* item, const std::vector<Box>& boxes, bool ok = true) {
    Expect(boxes);
    TaskCommandTest::RunWithoutReport(item, ok);
  }

  // A direction question (Yes maximises) and a plain message.
  static Box Question(std::string_view text, bool maximise) {
    return {text, maximise ? MsgResult::Yes : MsgResult::No};
  }
  static Box Message(std::string_view text) { return {text, MsgResult::Ok}; }

 private:
  void Expect(const std::vector<Box>& boxes) {
    for (const Box& b : boxes) {
      if (b.answer == MsgResult::Ok)
        ExpectMessage(b.text);
      else
        ui_.ExpectConfirm(std::string(b.text), "Confirm", b.answer);
    }
  }

  std::filesystem::path empty_folder_;
};

}  // namespace numora
