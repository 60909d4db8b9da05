// Open, save, text export and HTML export of a 200,000 x 20 table of numbers,
// against Python's csv module reading and writing the same file and, when it
// is installed, LibreOffice converting it headless. Ratios at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "bench/support/bench_support.h"
#include "bench/support/export_bench_main.h"
#include "core/grid_exports.h"
#include "core/table_file.h"
#include "platform/code_page.h"
#include "platform/grid_view.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

// Setup in main stores the scratch folder and writes one tab-separated table there, which the open
// benchmark, the shared grid and both peers then read. Opening builds a new grid and view in each
// iteration, while save and the two exports time their work on one grid loaded once. The timings
// go into g_seconds under short names, and PrintComparison looks them up by those same names, so a
// name changed in one place must be changed in the other. Peers run only when the comparison is
// printed, outside the timings of the benchmarks.
constexpr int kRows = 200'000;
constexpr int kCols = 20;

// Set by the setup callback in main. Data() and every other path here is built from it, so none
// may be used earlier.
fs::path g_folder;
bench::BestTimes g_seconds;  // best time per operation

fs::path Data() { return g_folder / "table.txt"; }

// The fixed seed makes the random engine give the same sequence in each run. There is no heading
// line: the file holds exactly kRows lines, which RunPython checks.
void WriteData() {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> value(-1000.0, 1000.0);
  std::string text;
  char cell[32];
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      std::snprintf(cell, sizeof cell, "%.6g", value(random));
      // Tabs go between cells only, so a line has 20 cells and 19 tabs; a trailing tab would read
      // as a 21st, empty cell.
      if (c > 0) text += '\t';
      text += cell;
    }
    text += "\r\n";
  }
  // Binary mode keeps the "\r\n" endings as built. The temporary stream is closed at the end of
  // this statement, so later readers find the whole file.
  std::ofstream(Data(), std::ios::binary) << text;
}

using bench::SecondsSince;

void Record(const std::string& name, double seconds, benchmark::State& state) {
  g_seconds.Record(state, name, seconds);
}

// The first call reads the file and later calls return the same grid, so save and the exports
// don't pay for opening it again.
GridDocument& LoadedGrid() {
  static GridDocument grid;
  static bool loaded = false;
  if (!loaded) {
    OpenTableFile(grid, Data().string(), OpenSizing{});
    loaded = true;
  }
  return grid;
}

// The empty window is shown and its events are handled before the clock starts, so the time covers
// reading the table and painting it, not creating the window.
void BM_OpenAndDisplay(benchmark::State& state) {
  for (auto _ : state) {
    GridDocument grid;
    GridView view(grid);
    view.resize(1000, 700);
    view.show();
    QApplication::processEvents();
    const auto t0 = std::chrono::steady_clock::now();
    OpenTableFile(grid, Data().string(), OpenSizing{});
    // Both times start at t0, so "open" includes this reading time and the difference is the
    // painting.
    const double read = SecondsSince(t0);
    // repaint() paints at once, where update() would only queue it; processEvents() then handles
    // what is still pending inside the timed span.
    view.repaint();
    QApplication::processEvents();
    Record("open", SecondsSince(t0), state);
    g_seconds.Keep("open: read into the grid", read);
    // The grid counts one row more than the file has lines: 200,000 lines give 200,001 rows.
    if (grid.RowCount() != kRows + 1) state.SkipWithError("wrong row count");
  }
}

// Times `operation` on the loaded grid, once an iteration, under `name`.
template <class Operation>
void TimeOnLoadedGrid(benchmark::State& state, const std::string& name, Operation operation) {
  // Fetched before the loop, so the first use, which loads the file, is not timed.
  const GridDocument& grid = LoadedGrid();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    operation(grid);
    Record(name, SecondsSince(t0), state);
  }
}

void BM_Save(benchmark::State& state) {
  TimeOnLoadedGrid(state, "save",
                   [](const GridDocument& grid) { SaveTableFile(grid, (g_folder / "saved.txt").string()); });
}

void BM_TextExport(benchmark::State& state) { TimeOnLoadedGrid(state, "text export", ExportText); }

void BM_HtmlExport(benchmark::State& state) { TimeOnLoadedGrid(state, "html export", ExportHtml); }

// With manual time an iteration counts for the time it reports itself, which leaves out the
// untimed preparation.
BENCHMARK(BM_OpenAndDisplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HtmlExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// --- peers -------------------------------------------------------------------------

constexpr const char* kPythonScript = R"(import csv, sys, time
src, dst = sys.argv[1], sys.argv[2]
best_read = best_write = float("inf")
for _ in range(3):
    t0 = time.perf_counter()
    with open(src, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter="\t"))
    best_read = min(best_read, time.perf_counter() - t0)
    t0 = time.perf_counter()
    with open(dst, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, delimiter="\t", lineterminator="\r\n").writerows(rows)
    best_write = min(best_write, time.perf_counter() - t0)
print(len(rows), best_read, best_write)
)";

// Seconds, each the best of the script's three rounds.
struct PythonTimes {
  double read = 0;
  double write = 0;
};

// Tries the interpreters in turn and takes the first whose output is complete; nullopt when none
// gives one.
std::optional<PythonTimes> RunPython() {
  const fs::path script = g_folder / "peer.py";
  std::ofstream(script) << kPythonScript;
  for (const char* python : bench::kPythonInterpreters) {
    const std::optional<std::string> output =
        bench::CommandOutput(std::string(python) + " " + script.string() + " " + Data().string() + " " +
                             (g_folder / "python.txt").string() + " 2>/dev/null");
    long rows = 0;
    PythonTimes times;
    // The order matters: output is tested before it is dereferenced, and rows is compared only
    // once all three numbers are parsed. A line such as "200000 1.5 2.5" passes; a different row
    // count moves on to the next interpreter.
    if (output && std::sscanf(output->c_str(), "%ld %lf %lf", &rows, &times.read, &times.write) == 3 &&
        rows == kRows)
      return times;
  }
  return std::nullopt;
}

// LibreOffice's headless conversion of the table to a spreadsheet (it opens,
// parses and writes it); nullopt when it is not installed.
std::optional<double> RunLibreOffice() {
  // The first command the shell finds is the one used. If its conversion fails, the result is
  // nullopt and the other name is not tried.
  for (const char* office : {"soffice", "libreoffice"}) {
    const std::string probe = std::string("command -v ") + office + " >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0) continue;
    const fs::path csv = g_folder / "table.csv";
    // Copied before the clock starts, so the copy is not charged to the peer.
    fs::copy_file(Data(), csv, fs::copy_options::overwrite_existing);
    // The 9 in the filter options is the character code of the tab that WriteData puts between
    // cells.
    const std::string command = std::string(office) +
                                " --headless --infilter=CSV:9,34,76 --convert-to ods --outdir " +
                                g_folder.string() + " " + csv.string() + " >/dev/null 2>&1";
    // A single run, including the program's start, unlike the best of three taken for Python.
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return SecondsSince(t0);
  }
  return std::nullopt;
}

// Ratios are our time over the peer's, so below 1 means faster: 150 ms against 300 ms prints 0.50.
// The Has() checks skip a ratio whose benchmark did not run, for example when a command-line
// filter left it out.
void PrintComparison() {
  std::printf("\n%d x %d numeric cells (best run):\n", kRows, kCols);
  g_seconds.Print();
  if (const auto python = RunPython()) {
    std::printf("  Python csv read %9.1f ms, write %9.1f ms\n", python->read * 1e3, python->write * 1e3);
    if (g_seconds.Has("open"))
      std::printf("  open vs csv read:   %.2f\n", g_seconds["open"] / python->read);
    if (g_seconds.Has("save"))
      std::printf("  save vs csv write:  %.2f (goal < 1)\n", g_seconds["save"] / python->write);
  } else {
    std::printf("  python3 not found: the Python csv peer is skipped\n");
  }
  if (const auto office = RunLibreOffice()) {
    std::printf("  LibreOffice headless conversion %9.1f ms\n", *office * 1e3);
    if (g_seconds.Has("open"))
      std::printf("  open and display vs LibreOffice: %.3f (goal < 0.2)\n", g_seconds["open"] / *office);
  } else {
    std::printf("  LibreOffice not installed: its peer is skipped\n");
  }
}

}  // namespace
}  // namespace numora

// The platform must be chosen before QApplication is constructed, which reads it. A value already
// in the environment is kept; otherwise no display is needed.
int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return numora::bench::RunInScratchFolder(
      argc, argv, "numora-table-bench",
      [](const std::filesystem::path& folder) {
        // The folder must be set first, because WriteData finds its file through Data().
        numora::g_folder = folder;
        numora::WriteData();
      },
      numora::PrintComparison);
}
