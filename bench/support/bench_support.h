#pragma once

// Pieces the benchmarks share: a reporter that keeps each benchmark's time for
// the ratios printed at the end, and running a python3 peer as a subprocess
// and reading what it printed.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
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

// What a python3 peer printed: lines of `name seconds`, and a `check` line of
// up to `check_count` values to compare results with.
struct PeerOutput {
  std::map<std::string, double> seconds;
  std::vector<double> check;
};

inline PeerOutput ParsePeerOutput(const std::string& output, std::size_t check_count) {
  PeerOutput peer;
  std::istringstream lines(output);
  std::string key;
  while (lines >> key) {
    if (key == "check") {
      double v;
      while (peer.check.size() < check_count && lines >> v) peer.check.push_back(v);
    } else {
      lines >> peer.seconds[key];
    }
  }
  return peer;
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
