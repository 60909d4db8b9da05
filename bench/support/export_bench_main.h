#pragma once

// The set-up the file and export benchmarks share: the best time of each
// operation, and a main that runs the benchmarks in a scratch folder of their
// own with the scripted user interface installed, then prints the comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include "platform/scripted_ui.h"

namespace numora::bench {

// The best time of each operation over its runs, in seconds, by name.
class BestTimes {
 public:
  // Records one run as the benchmark's manual time.
  void Record(benchmark::State& state, const std::string& name, double seconds) {
    state.SetIterationTime(seconds);
    Keep(name, seconds);
  }
  // Records a time no benchmark reports itself.
  void Keep(const std::string& name, double seconds) {
    const auto [it, fresh] = seconds_.emplace(name, seconds);
    if (!fresh) it->second = std::min(it->second, seconds);
  }
  bool Has(const std::string& name) const { return seconds_.count(name) != 0; }
  double operator[](const std::string& name) const { return seconds_.at(name); }
  // One line per operation, in milliseconds.
  void Print() const {
    for (const auto& [name, s] : seconds_) std::printf("  %-12s %9.1f ms\n", name.c_str(), s * 1e3);
  }

 private:
  std::map<std::string, double> seconds_;
};

// Runs the registered benchmarks with the current folder a new scratch folder
// under the temporary folder (its name starting with `stem`), which is
// removed afterwards with all it holds. The exports write to the current
// folder and ask the desktop to open the file, which the scripted user
// interface only records. `prepare` gets the folder before the benchmarks
// run, `compare` prints after them. Returns main's exit status.
inline int RunInScratchFolder(int argc, char** argv, const std::string& stem,
                              const std::function<void(const std::filesystem::path&)>& prepare,
                              const std::function<void()>& compare) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("scratch folder");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  int status = 0;
  {
    prepare(folder);
    std::filesystem::current_path(folder);
    ScriptedUi ui([](const std::string&) {});
    ScopedUi installed(ui);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      status = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      compare();
    }
  }
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(folder, ignored);
  return status;
}

}  // namespace numora::bench
