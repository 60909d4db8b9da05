#pragma once

// The set-up the file and export benchmarks share: a main that runs the
// benchmarks in a scratch folder of their own with the scripted user
// interface installed, then prints the comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include "bench/support/bench_support.h"
#include "platform/scripted_ui.h"

namespace numora::bench {

// Runs the registered benchmarks with the current folder a new scratch folder
// under the temporary folder (its name starting with `stem`), which is
// removed afterwards with all it holds. The exports write to the current
// folder and ask the desktop to open the file, which the scripted user
// interface only records. `prepare` gets the folder before the benchmarks
// run, `compare` prints after them. Returns main's exit status.
inline int RunInScratchFolder(int argc, char** argv, const std::string& stem,
                              const std::function<void(const std::filesystem::path&)>& prepare,
                              const std::function<void()>& compare) {
  StayOnThisProcessor();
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
