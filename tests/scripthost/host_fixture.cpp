#include "host_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "platform/program_folder.h"
#include "platform/utf16_convert.h"

namespace fs = std::filesystem;

namespace numora::hosttest {

std::vector<ProbeEvent>& ProbeEvents() {
  static std::vector<ProbeEvent> events;
  return events;
}

std::vector<std::string> ProbeTexts() {
  std::vector<std::string> texts;
  for (const ProbeEvent& e : ProbeEvents()) texts.push_back(e.text);
  return texts;
}

ProgramFolder::ProgramFolder() {
  // A name never used before in this process: a library loaded from an
  // earlier folder may still be mapped (a kernel that ran keeps its thread's
  // stack until the thread ends), and the loader hands that one out again for
  // the same path.
  static std::atomic<uint64_t> folders{0};
  root_ = fs::temp_directory_path() /
          ("numora_host_" + std::to_string(getpid()) + "_" + std::to_string(folders.fetch_add(1)));
  fs::remove_all(root_);
  fs::create_directories(root_ / "dll");
  SetProgramFolder(root_.string());
  ProbeEvents().clear();
}

ProgramFolder::~ProgramFolder() {
  SetProgramFolder(std::nullopt);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ProgramFolder::AddEngine() {
  AddKernel();
  AddModuleLibrary();
  Link(NUMORA_DLL_DIR "/QnData32W.dll", "dll/QnData32W.dll");
}

void ProgramFolder::AddKernel() { Link(NUMORA_BIN_DIR "/tavrix32w.dll", "tavrix32w.dll"); }
void ProgramFolder::AddModuleLibrary() { Link(NUMORA_BIN_DIR "/MTavrix32w.dll", "MTavrix32w.dll"); }

void ProgramFolder::AddProbe(Probe probe, const std::string& relative) {
  static const char* const kFiles[] = {PROBE_DIR "/scripthost_probe_accept.so",
                                       PROBE_DIR "/scripthost_probe_refuse.so",
                                       PROBE_DIR "/scripthost_probe_plain.so"};
  const fs::path to = root_ / relative;
  fs::create_directories(to.parent_path());
  fs::copy_file(kFiles[static_cast<int>(probe)], to, fs::copy_options::overwrite_existing);
}

void ProgramFolder::Link(const fs::path& target, const std::string& relative) {
  const fs::path at = root_ / relative;
  fs::create_directories(at.parent_path());
  fs::create_symlink(target, at);
}

}  // namespace numora::hosttest

extern "C" __attribute__((visibility("default"))) void ProbeLog(const char* event, void* engine) {
  numora::hosttest::ProbeEvents().push_back({event, engine});
}
