#pragma once

// Pieces the benchmarks share: a reporter that keeps each benchmark's time for
// the ratios printed at the end, a clock for the benchmarks that time
// themselves, and running a python3 peer as a subprocess over data files of a
// scratch folder and reading what it printed.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace numora::bench {

// The seconds gone by since `start` on the steady clock.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// Keeps this process, and the peers it starts afterwards, on the processor
// it runs on now. On a machine whose processors run at different speeds from
// moment to moment, a ratio then compares ours and the peer on the same one.
inline void StayOnThisProcessor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  sched_setaffinity(0, sizeof one, &one);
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

// A folder of its own under /tmp for a peer's script and data files, removed
// with all it holds when it goes out of scope.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& stem) {
    std::string pattern = "/tmp/" + stem + "_XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // False when the folder could not be made.
  bool ok() const { return !path_.empty(); }
  // The path of the file of that name in the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes the values of the vectors one after another as raw doubles (what
// numpy.fromfile reads); false when the file could not be written.
template <typename... Vectors>
bool WriteDoubles(const std::string& path, const Vectors&... parts) {
  std::ofstream out(path, std::ios::binary);
  (out.write(reinterpret_cast<const char*>(parts.data()),
             static_cast<std::streamsize>(parts.size() * sizeof(double))),
   ...);
  return static_cast<bool>(out);
}

// How a python3 peer is run.
struct PythonPeer {
  const char* script;           // the script's text
  std::string args;             // what follows the script on the command line
  std::size_t check_count = 0;  // how many values of the check line are kept
  // Drops the machine's OpenBLAS overrides for the peer alone: they slow a
  // current numpy.
  bool without_openblas_overrides = false;
};

// Writes the peer's script into the folder and runs it with each interpreter
// in turn (Debian's first); returns what the first run that exits with status
// 0 printed, when `complete` accepts it, or nothing.
inline std::optional<PeerOutput> RunPythonPeer(const ScratchFolder& folder, const PythonPeer& peer,
                                               const std::function<bool(const PeerOutput&)>& complete) {
  const std::string script_path = folder.File("peer.py");
  if (!(std::ofstream(script_path) << peer.script)) return std::nullopt;
  const std::string environment =
      peer.without_openblas_overrides ? "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE " : "";
  for (const char* python : kPythonInterpreters) {
    const std::optional<std::string> output =
        CommandOutput(environment + python + " " + script_path + " " + peer.args + " 2>/dev/null");
    if (!output) continue;
    PeerOutput parsed = ParsePeerOutput(*output, peer.check_count);
    if (complete(parsed)) return parsed;
  }
  return std::nullopt;
}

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
  // One line per operation, in milliseconds, the names padded to `width`.
  void Print(int width = 12) const {
    for (const auto& [name, s] : seconds_) std::printf("  %-*s %9.1f ms\n", width, name.c_str(), s * 1e3);
  }

 private:
  std::map<std::string, double> seconds_;
};

// Keeps the times of each benchmark's runs that ended without an error, in
// seconds, by its function name, by its function name and arguments (the
// run's settings such as repetitions left out), or by its full name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  enum class Key { kFunctionName, kFunctionAndArguments, kFullName };
  enum class Clock { kReal, kCpu };
  explicit RecordingReporter(Key key = Key::kFullName, Clock clock = Clock::kReal)
      : key_(key), clock_(clock) {}

  // A benchmark run in several repetitions keeps its best one in `seconds`,
  // as the peers report the best of their runs.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = Name(run);
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      Times& times = times_[name];
      times.real.push_back(run.GetAdjustedRealTime() / unit);
      times.cpu.push_back(run.GetAdjustedCPUTime() / unit);
      const double s = (clock_ == Clock::kReal ? times.real : times.cpu).back();
      const auto known = seconds.find(name);
      if (known == seconds.end() || s < known->second) seconds[name] = s;
    }
  }

  // The median of the benchmark's runs on that clock, in seconds: the middle
  // one, or the mean of the two middle ones; 0 when it has not run.
  double Median(const std::string& name, Clock clock) const {
    const auto known = times_.find(name);
    if (known == times_.end()) return 0;
    std::vector<double> v = clock == Clock::kReal ? known->second.real : known->second.cpu;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }

  // The best run of each benchmark on the reporter's clock.
  std::map<std::string, double> seconds;

 private:
  struct Times {
    std::vector<double> real, cpu;
  };

  std::string Name(const Run& run) const {
    switch (key_) {
      case Key::kFunctionName:
        return run.run_name.function_name;
      case Key::kFunctionAndArguments:
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
      case Key::kFullName:
        break;
    }
    return run.benchmark_name();
  }

  Key key_;
  Clock clock_;
  std::map<std::string, Times> times_;
};

// Runs the registered benchmarks into `reporter`, then the peer through
// `run_peer(note)`. Without a peer prints "<peer_name>: <note>" and returns
// nothing; otherwise returns the peer's output.
template <typename RunPeer>
std::optional<PeerOutput> RunBenchmarksThenPeer(RecordingReporter& reporter, const char* peer_name,
                                                RunPeer run_peer) {
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::string note;
  std::optional<PeerOutput> peer = run_peer(note);
  if (!peer) std::printf("\n%s: %s\n", peer_name, note.c_str());
  return peer;
}

}  // namespace numora::bench
