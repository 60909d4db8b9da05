#pragma once

// Pieces the benchmarks share: a reporter that keeps each benchmark's time for
// the ratios printed at the end, and running a python3 peer as a subprocess.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace numora::bench {

// The interpreters a python3 peer is tried with, Debian's first: that is where
// python3-numpy and python3-scipy live.
inline constexpr const char* kPythonInterpreters[] = {"/usr/bin/python3", "python3"};

// Runs a shell command and returns what it wrote to standard output, or
// nothing when it could not be started or did not exit with status 0.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

// Keeps the mean real time of each benchmark that ran without an error, in
// seconds, by its function name or by its full name (arguments included).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  enum class Key { kFunctionName, kFullName };
  explicit RecordingReporter(Key key = Key::kFullName) : key_(key) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = key_ == Key::kFunctionName ? run.run_name.function_name : run.benchmark_name();
      seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  std::map<std::string, double> seconds;

 private:
  Key key_;
};

}  // namespace numora::bench
