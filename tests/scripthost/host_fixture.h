// A program folder of the tests' own (the engine linked in from the build,
// probe libraries copied in), the probe libraries' call log and a result
// pane that records what is appended.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "scripthost/result_output.h"
#include "tests/support/narrow.h"

namespace numora::hosttest {

struct ProbeEvent {
  std::string text;  // "load a.dll (null)", "unload a.dll"
  void* engine;
};
std::vector<ProbeEvent>& ProbeEvents();
std::vector<std::string> ProbeTexts();

enum class Probe { Accept, Refuse, Plain };

class ProgramFolder {
 public:
  ProgramFolder();  // empty; installed as the program folder
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return root_; }
  std::filesystem::path Dll() const { return root_ / "dll"; }
  // The kernel and the module library beside the program, the data
  // extension in dll/.
  void AddEngine();
  void AddKernel();
  void AddModuleLibrary();
  // A probe library copied to a path relative to the program folder.
  void AddProbe(Probe probe, const std::string& relative);
  void Link(const std::filesystem::path& target, const std::string& relative);

 private:
  std::filesystem::path root_;
};

class RecordingPane : public ResultPane {
 public:
  RecordingPane() : previous_(SetResultPane(this)) {}
  ~RecordingPane() override { SetResultPane(previous_); }
  void Append(std::u16string_view text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    text_.append(text);
  }
  std::u16string Text() {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    text_.clear();
  }

 private:
  ResultPane* previous_;
  std::mutex mutex_;
  std::u16string text_;
};

using numora::Narrow;

}  // namespace numora::hosttest
