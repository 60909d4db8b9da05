// The report windows under load: a 100,000 x 10 report filled and shown in
// the result window, 100,000 lines appended to the notepad, and the notepad's
// line sort and removal of repeated lines on 100,000 lines, against sort(1)
// and awk '!seen[$0]++' on the same lines; rich-text reports of 5 MB opened
// in the notepad against the same text opened as plain text. Ratios at the
// end.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTextEdit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bench/support/bench_support.h"
#include "core/notepad_text.h"
#include "core/report_notepad.h"
#include "core/rtf_text.h"
#include "core/result_window.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_view.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

constexpr int kReportRows = 100'000;
constexpr int kReportCols = 10;
constexpr int kLines = 100'000;

fs::path g_folder;
bench::BestTimes g_seconds;  // best time per operation

using bench::SecondsSince;

void Record(const std::string& name, double seconds, benchmark::State& state) {
  g_seconds.Record(state, name, seconds);
}

// Lines of words in mixed case, about a third of them repeated.
const QStringList& Lines() {
  static const QStringList lines = [] {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> letter(0, 51), length(3, 24), pick(0, 2);
    QStringList out;
    out.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
      if (i > 0 && pick(random) == 0) {
        out.push_back(out[std::uniform_int_distribution<int>(0, i - 1)(random)]);
        continue;
      }
      QString line;
      for (int k = length(random); k > 0; --k) {
        const int l = letter(random);
        line.push_back(QChar(l < 26 ? u'a' + l : u'A' + (l - 26)));
      }
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}

fs::path LinesFile() { return g_folder / "lines.txt"; }

struct Bench {
  Bench() : installed(ui), wb(grid, readings), jg(wb), jsb(wb) {}
  ScriptedUi ui{[](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }};
  ScopedUi installed;
  GridDocument grid;
  FixedGridReadings readings;
  Workbench wb;
  TJG jg;
  TJSB jsb;
};

std::unique_ptr<Bench> g_windows;  // freed before the application

Bench& Windows() {
  if (!g_windows) g_windows = std::make_unique<Bench>();
  return *g_windows;
}

void BM_ResultReport100000x10(benchmark::State& state) {
  Bench& b = Windows();
  b.jg.resize(1000, 700);
  for (auto _ : state) {
    b.jg.hide();
    QApplication::processEvents();
    // What a command does: the report built cell by cell (each value through
    // the report formatter), then filled into the window and shown.
    const auto t0 = std::chrono::steady_clock::now();
    ResultReport& report = b.wb.NewResultReport(kReportRows + 2, kReportCols + 1, "大报表");
    for (int r = 2; r < kReportRows + 2; ++r)
      for (int c = 1; c <= kReportCols; ++c) report.SetValue(c, r, r * 0.001L + c);
    const auto t1 = std::chrono::steady_clock::now();
    b.jg.FillReport(report);
    const auto t2 = std::chrono::steady_clock::now();
    b.jg.show();
    b.jg.VqGrid1->repaint();
    QApplication::processEvents();
    Record("report shown", SecondsSince(t1), state);
    g_seconds.Keep("report formatted", std::chrono::duration<double>(t1 - t0).count());
    g_seconds.Keep("report filled", std::chrono::duration<double>(t2 - t1).count());
    if (b.jg.Document().RowCount() != kReportRows + 2) state.SkipWithError("wrong row count");
  }
}

void BM_NotepadAppend100000(benchmark::State& state) {
  Bench& b = Windows();
  b.jsb.resize(800, 600);
  TextReport report;
  for (const QString& line : Lines()) report.Add(line.toStdString());
  for (auto _ : state) {
    b.jsb.hide();
    b.jsb.RichEdit1->clear();
    QApplication::processEvents();
    const auto t0 = std::chrono::steady_clock::now();
    b.jsb.FillReport(report);
    b.jsb.show();
    b.jsb.RichEdit1->viewport()->repaint();
    QApplication::processEvents();
    Record("notepad append", SecondsSince(t0), state);
  }
}

void BM_SortLines(benchmark::State& state) {
  for (auto _ : state) {
    QStringList lines = Lines();
    const auto t0 = std::chrono::steady_clock::now();
    SortLines(lines, false);
    Record("sort lines", SecondsSince(t0), state);
  }
}

void BM_RemoveRepeatedLines(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const Deduplicated result = RemoveRepeatedLines(Lines());
    Record("remove repeated", SecondsSince(t0), state);
    benchmark::DoNotOptimize(result.after);
  }
}

// The whole menu commands: lines out of the editor, the tool, lines back.
void RunMenuCommand(benchmark::State& state, const char* item, const char* name) {
  Bench& b = Windows();
  for (auto _ : state) {
    b.jsb.SetLines(Lines());
    QApplication::processEvents();
    const auto t0 = std::chrono::steady_clock::now();
    b.jsb.Action(item)->trigger();
    QApplication::processEvents();
    Record(name, SecondsSince(t0), state);
  }
}

void BM_SortCommand(benchmark::State& state) { RunMenuCommand(state, "tool4", "sort command"); }

// Rich-text reports of about 5 MB as Chinese word processors save them: GBK
// text in a font of character set 134, a bold centred heading per section,
// rows of a table of numbers. In the first, each row is one run of text, as
// WordPad writes a report in one font; in the second, each row changes
// format three times (a coloured label, the cell end, numbers in a Latin
// font), the densest formatting a report is likely to have.
std::string RichReport(bool dense) {
  std::string out =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052"
      "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n";
  const char* heading = "\\'bb\\'d8\\'b9\\'e9\\'b7\\'d6\\'ce\\'f6\\'b1\\'a8\\'b8\\'e6";  // 回归分析报告
  const char* label = "\\'cf\\'b5\\'ca\\'fd";                                            // 系数
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> value(-1000, 1000);
  char number[32];
  for (int section = 0; out.size() < 5'000'000; ++section) {
    out += "\\pard\\qc\\b\\f0\\fs28 ";
    out += heading;
    out += " " + std::to_string(section) + "\\b0\\fs20\\par\r\n";
    for (int row = 0; row < 40; ++row) {
      if (dense) {
        out += "\\trowd\\cellx1500\\cellx3000\\cellx4500\\cellx6000\\pard\\intbl\\cf2 ";
        out += label;
        out += std::to_string(row) + "\\cf0\\cell\\f1 ";
        for (int c = 0; c < 3; ++c) {
          std::snprintf(number, sizeof number, "%.6f\\cell ", value(random));
          out += number;
        }
        out += "\\f0\\row\r\n";
      } else {
        out += row == 0 ? "\\pard " : "";
        out += label;
        out += std::to_string(row);
        for (int c = 0; c < 3; ++c) {
          std::snprintf(number, sizeof number, "\\tab %.6f", value(random));
          out += number;
        }
        out += "\\par\r\n";
      }
    }
    out += "\\pard\\par\r\n";
  }
  out += "}";
  return out;
}

fs::path ReportFile(bool dense, bool rich) {
  return g_folder / (std::string(dense ? "dense" : "report") + (rich ? ".rtf" : ".txt"));
}

void WriteReportFiles() {
  if (fs::exists(ReportFile(true, true))) return;
  for (const bool dense : {false, true}) {
    const std::string rtf = RichReport(dense);
    std::ofstream(ReportFile(dense, true), std::ios::binary) << rtf;
    std::ofstream(ReportFile(dense, false), std::ios::binary) << RtfToText(rtf);
  }
}

// "打开文件" of the notepad, from the dialog's answer to the text on screen.
void OpenInNotepad(benchmark::State& state, const fs::path& file, const char* name) {
  Bench& b = Windows();
  WriteReportFiles();
  b.jsb.resize(800, 600);
  b.jsb.show();
  for (auto _ : state) {
    b.jsb.RichEdit1->clear();
    QApplication::processEvents();
    b.ui.ExpectOpenFile(file.string());
    const auto t0 = std::chrono::steady_clock::now();
    b.jsb.Action("file2")->trigger();
    b.jsb.RichEdit1->viewport()->repaint();
    QApplication::processEvents();
    Record(name, SecondsSince(t0), state);
  }
  b.jsb.hide();
}

void BM_OpenRichReport(benchmark::State& state) { OpenInNotepad(state, ReportFile(false, true), "open report rtf"); }
void BM_OpenPlainReport(benchmark::State& state) { OpenInNotepad(state, ReportFile(false, false), "open report txt"); }
void BM_OpenDenseRichReport(benchmark::State& state) { OpenInNotepad(state, ReportFile(true, true), "open dense rtf"); }
void BM_OpenDensePlainReport(benchmark::State& state) { OpenInNotepad(state, ReportFile(true, false), "open dense txt"); }

// One paragraph of alternating bold and plain runs, as a formatted number
// list pasted from a word processor makes them.
void BM_OpenAlternatingRuns(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  const fs::path file = g_folder / ("alternating" + std::to_string(runs) + ".rtf");
  if (!fs::exists(file)) {
    std::string rtf = "{\\rtf1\\ansi ";
    for (int k = 0; k < runs / 2; ++k) rtf += "{\\b " + std::to_string(k) + "}, ";
    std::ofstream(file, std::ios::binary) << rtf << "}";
  }
  OpenInNotepad(state, file, ("open " + std::to_string(runs) + " runs").c_str());
}

BENCHMARK(BM_ResultReport100000x10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NotepadAppend100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RemoveRepeatedLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenRichReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenPlainReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenDenseRichReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenDensePlainReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenAlternatingRuns)->Arg(12500)->Arg(50000)->Arg(100000)->Arg(200000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// --- peers -------------------------------------------------------------------------

void WriteLinesFile() {
  std::ofstream out(LinesFile(), std::ios::binary);
  for (const QString& line : Lines()) out << line.toStdString() << '\n';
}

// Best of three runs of a shell command; negative when it failed.
double BestOf3(const std::string& command) {
  double best = -1;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    const double s = SecondsSince(t0);
    if (best < 0 || s < best) best = s;
  }
  return best;
}

void Compare(const char* ours, double peer, const char* peer_name, double goal) {
  if (!g_seconds.Has(ours)) return;
  if (peer <= 0) {
    std::printf("  %s: peer %s did not run, skipped\n", ours, peer_name);
    return;
  }
  const double ratio = g_seconds[ours] / peer;
  std::printf("  %-16s %8.1f ms vs %-22s %8.1f ms: ratio %.2f (goal < %.0f) %s\n", ours,
              g_seconds[ours] * 1e3, peer_name, peer * 1e3, ratio, goal, ratio < goal ? "met" : "NOT MET");
}

void PrintComparison() {
  WriteLinesFile();
  const std::string in = LinesFile().string();
  const std::string out = (g_folder / "out.txt").string();
  const double sort = BestOf3("sort " + in + " > " + out);
  const double awk = BestOf3("awk '!seen[$0]++' " + in + " > " + out);

  std::printf("\n%d lines, %d x %d report (best run):\n", kLines, kReportRows, kReportCols);
  g_seconds.Print(16);
  Compare("sort lines", sort, "sort", 2);
  Compare("sort command", sort, "sort", 2);
  Compare("remove repeated", awk, "awk '!seen[$0]++'", 3);
  Compare("notepad append", sort, "sort", 2);
  // From the built report to the window on screen: filling the grid's model
  // once and painting it. Building the report (a million values through the
  // formatter) is the command's own work and is shown apart.
  for (const auto& [rich, plain] : {std::pair{"open report rtf", "open report txt"},
                                     std::pair{"open dense rtf", "open dense txt"}}) {
    if (!g_seconds.Has(rich) || !g_seconds.Has(plain)) continue;
    const double ratio = g_seconds[rich] / g_seconds[plain];
    std::printf("  %-16s %8.1f ms vs the same text as plain text %8.1f ms: ratio %.2f (goal < 2) %s\n", rich,
                g_seconds[rich] * 1e3, g_seconds[plain] * 1e3, ratio, ratio < 2 ? "met" : "NOT MET");
  }
  if (!g_seconds.Has("report shown")) return;
  const double shown = g_seconds["report shown"];
  std::printf("  report filled and shown in %.3f s (goal < 1 s) %s; built in %.3f s before\n", shown,
              shown < 1 ? "met" : "NOT MET", g_seconds["report formatted"]);
}

}  // namespace
}  // namespace numora

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  numora::g_folder = std::filesystem::temp_directory_path() / "numora_report_windows_bench";
  std::filesystem::create_directories(numora::g_folder);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  numora::PrintComparison();
  numora::g_windows.reset();
  benchmark::Shutdown();
  std::filesystem::remove_all(numora::g_folder);
  return 0;
}
