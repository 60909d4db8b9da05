// Whole-grid work and hostile inputs at the program's own limits, each beside
// the form it had before in the same run (results are the same; the tests
// check them):
//  - 查找 / 替换 on a grid of 200,000 x 1,000 cells with 4,000 in use:
//    every cell visited (before) against the cells in use (now);
//  - painting one huge cell (16 MB of NULs, a 4 MB line): the whole cell
//    copied for its display text (before) against the shown prefix (now);
//  - a 2 GB table file: how long refusing it takes (before it was read whole,
//    37.6 s at a 10.3 GB peak; that is not run here);
//  - a MyINI of 20 MB at start-up: read through the INI file (before, on a
//    1 MB file, scaled) against the size cap (now), with the heap held.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/support/bench_support.h"
#include "core/grid_edit_commands.h"
#include "core/startup_settings.h"
#include "core/table_file.h"
#include "platform/grid_document.h"
#include "platform/grid_model.h"
#include "platform/ini_file.h"
#include "platform/large_blocks.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

bench::BestTimes g_seconds;  // best per case
std::map<std::string, double> g_heap_mb;

void Record(benchmark::State& state, const std::string& name, double seconds) {
  g_seconds.Record(state, name, seconds);
}

template <class F>
double Time(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return bench::SecondsSince(t0);
}

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd + numora::LargeBlockBytesInUse();  // large blocks are mapped apart
}

fs::path Scratch() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / "numora_huge_inputs_bench";
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

// --- find and replace ----------------------------------------------------------

constexpr int kFindRows = 200'000, kFindCols = 1'000;

GridDocument& FindGrid() {
  static GridDocument grid(kFindCols + 1, kFindRows + 1);
  static const bool filled = [] {
    for (int r = 1; r <= 4'000; ++r) grid.SetCell(1 + r % 7, r * 50, std::to_string(r % 10));
    return true;
  }();
  (void)filled;
  return grid;
}

// The scan as it was: every data cell of the grid, trimmed and compared.
std::int64_t CountEveryCell(const GridDocument& grid, std::u16string_view wanted) {
  std::int64_t count = 0;
  for (int row = 1; row < grid.RowCount(); ++row)
    for (int col = 1; col < grid.ColCount(); ++col) {
      std::u16string_view t = grid.CellView(col, row);
      while (!t.empty() && t.front() <= u' ') t.remove_prefix(1);
      while (!t.empty() && t.back() <= u' ') t.remove_suffix(1);
      count += t == wanted;
    }
  return count;
}

void BM_FindEveryCell(benchmark::State& state) {
  const GridDocument& grid = FindGrid();
  for (auto _ : state) {
    std::int64_t n = 0;
    Record(state, "find: every cell (before)", Time([&] { n = CountEveryCell(grid, u"5"); }));
    benchmark::DoNotOptimize(n);
  }
}

void BM_FindCellsInUse(benchmark::State& state) {
  const GridDocument& grid = FindGrid();
  for (auto _ : state) {
    std::int64_t n = 0;
    Record(state, "find: cells in use (now)", Time([&] { n = CountCellsEqualTo(grid, "5"); }));
    if (n != 400) state.SkipWithError("wrong count");
  }
}

void BM_ReplaceCellsInUse(benchmark::State& state) {
  GridDocument& grid = FindGrid();
  for (auto _ : state) {
    std::int64_t n = 0;
    Record(state, "replace: cells in use (now)", Time([&] {
             // There and back through a text the grid does not hold, so
             // every round starts from the same 400 cells.
             n = ReplaceCellsEqualTo(grid, "5", "x");
             ReplaceCellsEqualTo(grid, "x", "5");
           }));
    if (n != 400) state.SkipWithError("wrong count");
  }
}

// --- one huge cell -------------------------------------------------------------

// Paints of a screen of cells showing the huge ones: the display text of each.
constexpr int kPaints = 2;

void PaintHugeCells(benchmark::State& state, bool whole, const char* name) {
  GridDocument doc(3, 3);
  doc.SetCell(1, 1, std::u16string(16u << 20, u'\0'));
  doc.SetCell(2, 1, std::u16string(4u << 20, u'8'));
  GridModel model(doc);
  for (auto _ : state) {
    qsizetype shown = 0;
    Record(state, name, Time([&] {
             for (int k = 0; k < kPaints; ++k)
               for (int c = 0; c < 2; ++c) {
                 const QModelIndex index = model.index(0, c);
                 // The edit text is the whole cell, as the display text was.
                 shown += model.data(index, whole ? Qt::EditRole : Qt::DisplayRole).toString().size();
               }
           }));
    benchmark::DoNotOptimize(shown);
  }
}

void BM_PaintWholeCell(benchmark::State& state) { PaintHugeCells(state, true, "paint huge cell: whole (before)"); }
void BM_PaintShownPrefix(benchmark::State& state) { PaintHugeCells(state, false, "paint huge cell: prefix (now)"); }

// --- a 2 GB table file ---------------------------------------------------------

void BM_RefuseTwoGigabyteFile(benchmark::State& state) {
  const fs::path path = Scratch() / "two_gb.txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc).close();
  fs::resize_file(path, std::uint64_t{2} << 30);  // sparse
  GridDocument grid;
  for (auto _ : state) {
    bool refused = false;
    Record(state, "open 2 GB file: refused (now)", Time([&] {
             try {
               OpenTableFile(grid, path.string(), OpenSizing{});
             } catch (const TableTooLargeError&) {
               refused = true;
             }
           }));
    if (!refused) state.SkipWithError("opened");
  }
  fs::remove(path);
}

// --- a MyINI of 20 MB ------------------------------------------------------------

std::string IniText(std::size_t bytes) {
  std::string text = "[小数位数设置]\r\n小数位数=7\r\n[日积月累]\r\n显示=1\r\n";
  while (text.size() < bytes) text += "[s]\r\nk=1\r\n\r\n";
  return text;
}

void BM_MyIniReadWhole(benchmark::State& state) {
  // The INI file read as it was at start-up, on 1 MB (20 MB took 19.4 s and 3.5 GB).
  const fs::path path = Scratch() / "MyINI_1MB";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << IniText(1u << 20);
  for (auto _ : state) {
    int shown = 0;
    const double seconds = Time([&] {
      IniFile ini(path.string());
      ini.WriteInteger("小数位数设置", "小数位数", 4);
      shown = ini.ReadInteger("日积月累", "显示", 0);
    });
    Record(state, "MyINI 1 MB read whole (before)", seconds);
    benchmark::DoNotOptimize(shown);
  }
  fs::remove(path);
}

void BM_MyIniCapped(benchmark::State& state) {
  const fs::path path = Scratch() / "MyINI_20MB";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << IniText(20u << 20);
  for (auto _ : state) {
    const std::size_t heap = HeapInUse();
    std::size_t peak = 0;
    const double seconds = Time([&] {
      try {
        StartupDecimalPlaces(path.string());
      } catch (const MyIniTooLargeError&) {
      }
      peak = HeapInUse() - heap;
      try {
        TipsShownAtStart(path.string());
      } catch (const MyIniTooLargeError&) {
      }
    });
    Record(state, "MyINI 20 MB capped (now)", seconds);
    g_heap_mb["MyINI 20 MB capped (now)"] = peak / 1e6;
  }
  fs::remove(path);
}

BENCHMARK(BM_FindEveryCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FindCellsInUse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplaceCellsInUse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaintWholeCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintShownPrefix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefuseTwoGigabyteFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MyIniReadWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MyIniCapped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void Ratio(const char* what, const std::string& before, const std::string& now, double scale = 1) {
  if (!g_seconds.Has(before) || !g_seconds.Has(now)) return;
  const double b = g_seconds[before], n = g_seconds[now];
  std::printf("  %-34s before %10.3f ms, now %10.3f ms: %.0fx faster\n", what, b * scale * 1e3, n * 1e3,
              b * scale / n);
}

void PrintComparison() {
  std::printf("\n");
  Ratio("find, 2 x 10^8 cells, 4,000 in use", "find: every cell (before)", "find: cells in use (now)");
  Ratio("paint two huge cells, twice", "paint huge cell: whole (before)", "paint huge cell: prefix (now)");
  Ratio("MyINI 20 MB (before scaled from 1 MB)", "MyINI 1 MB read whole (before)", "MyINI 20 MB capped (now)", 20);
  if (g_seconds.Has("replace: cells in use (now)"))
    std::printf("  %-34s now %10.3f ms (two replacements)\n", "replace, 2 x 10^8 cells",
                g_seconds["replace: cells in use (now)"] * 1e3);
  if (g_seconds.Has("open 2 GB file: refused (now)"))
    std::printf("  %-34s now %10.3f ms (before: read whole, 37.6 s, 10.3 GB)\n", "2 GB table file refused",
                g_seconds["open 2 GB file: refused (now)"] * 1e3);
  for (const auto& [name, mb] : g_heap_mb) std::printf("  %-34s heap held %.3f MB\n", name.c_str(), mb);
}

}  // namespace
}  // namespace numora

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  numora::PrintComparison();
  return 0;
}
