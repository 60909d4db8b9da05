// Reading the script window's example index "lzINI" (its list of examples,
// read when the window is created): one reading of the file against the
// form the list was read in before, the section names read and then each
// caption looked up anew in the file (quadratic: 16.7 s for 4,000 sections).
// Both in the same run on the same file; the earlier form only up to 4,000
// sections. Printed: the times and the ratio at 4,000 sections. Goal: 100,000
// sections under one second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/bench_support.h"
#include "platform/ini_file.h"
#include "scripthost/reference_data.h"

namespace {

std::string IndexFile(int sections) {
  static numora::bench::ScratchFolder folder("example_index_bench");
  const std::string path = folder.File("lzINI_" + std::to_string(sections));
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < sections; ++i)
      out << "[例子" << i << "]\r\ns1=例子" << i << "\r\ns2=" << (i % 16) + 1 << "\r\ns3=双击可以使用该例子\r\n";
  }
  return path;
}

void BM_ReadOnce(benchmark::State& state) {
  const numora::ExampleIndex index(IndexFile(static_cast<int>(state.range(0))));
  std::size_t n = 0;
  for (auto _ : state) n = index.Captions().size();
  if (n != static_cast<std::size_t>(state.range(0))) state.SkipWithError("wrong number of captions");
}
BENCHMARK(BM_ReadOnce)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The earlier form: the names, then each caption read from the file again.
void BM_ReadPerSection(benchmark::State& state) {
  const numora::IniFile ini(IndexFile(static_cast<int>(state.range(0))));
  std::size_t n = 0;
  for (auto _ : state) {
    std::vector<std::string> captions;
    for (const std::string& section : ini.ReadSections()) captions.push_back(ini.ReadString(section, "s1", ""));
    n = captions.size();
  }
  if (n != static_cast<std::size_t>(state.range(0))) state.SkipWithError("wrong number of captions");
}
BENCHMARK(BM_ReadPerSection)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  benchmark::Initialize(&argc, argv);
  numora::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto at = [&](const char* name) {
    const auto it = reporter.seconds.find(name);
    return it == reporter.seconds.end() ? -1.0 : it->second;
  };
  const double once = at("BM_ReadOnce/4000"), per_section = at("BM_ReadPerSection/4000/iterations:1");
  const double large = at("BM_ReadOnce/100000");
  if (once > 0 && per_section > 0)
    std::printf("\n4,000 sections: read once %.4f s, read per section %.3f s, ratio %.1fx faster\n", once,
                per_section, per_section / once);
  if (large > 0)
    std::printf("100,000 sections: read once %.3f s (goal: under 1 s)%s\n", large, large < 1 ? "" : "  MISSED");
  benchmark::Shutdown();
  return 0;
}
