// The row sort and the divisor commands' routines at the sizes users reach.
//
// Row sort: the order of 1,000,000 rows by one key column, against Python's
// sorted() on the same keys (goal: within 2x; the best of several runs on
// both sides), for keys that are all different and for keys with many ties; the exchange sort it replaced, timed
// on 20,000 rows in the same run; the whole command on 100,000 rows.
// Divisors: the greatest common divisor and least common multiple of
// 2147483647 and 2147483646 and of three ten-digit values, against the
// candidate search they replaced (one run each: seconds).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/data_processing_bindings.h"
#include "analysis/data_processing_commands.h"
#include "analysis/numeric/divisors.h"
#include "analysis/numeric/row_sort.h"
#include "bench/support/bench_support.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/analysis/numeric/former_forms.h"

namespace {

constexpr int kRows = 1'000'000;
// The work of an exchange sort grows with the square of the rows: 1,000,000 rows are 50 times as
// many and would take about 2,500 times as long.
constexpr int kFormerRows = 20'000;
constexpr int kCommandRows = 100'000;

// Keys all different (uniform reals) or tied (two decimals of a normal law:
// about 10,000 distinct values).
const std::vector<double>& Keys(bool tied) {
  static const auto make = [](bool with_ties) {
    // Fixed seeds give the same keys in every run, so that times can be compared between runs.
    std::mt19937_64 gen(with_ties ? 11 : 7);
    std::normal_distribution<double> normal(50.0, 15.0);
    std::uniform_real_distribution<double> uniform(-1e6, 1e6);
    std::vector<double> v(kRows);
    // Rounding to two decimals makes the ties: 43.2178 becomes 4321.78, then 4322, then 43.22.
    // With about 10,000 distinct values among 1,000,000 keys, a value occurs about 100 times on
    // average.
    for (double& x : v) x = with_ties ? std::round(normal(gen) * 100.0) / 100.0 : uniform(gen);
    return v;
  };
  // The first call builds both vectors, whichever is asked for; main makes that call before the
  // benchmarks start.
  static const std::vector<double> distinct = make(false), tied_keys = make(true);
  return tied ? tied_keys : distinct;
}

void BM_RowSortOrder(benchmark::State& state) {
  const std::vector<double>& k = Keys(state.range(0) != 0);
  // The key is read from the shared vector through the row index, counted from 0, so no copy of
  // the keys enters the timing.
  const auto key_of = [&](std::int32_t i) { return numora::RowSortKey{k[i], true}; };
  for (auto _ : state) benchmark::DoNotOptimize(numora::ExchangeSortOrder(kRows, key_of, true));
}

// A row sort on a matrix of the key column and a row number: SortRowsByColumn
// or the exchange sort it replaced.
template <auto Sort>
void BM_SortRows(benchmark::State& state) {
  // A smaller n takes the first n keys, so the present routine and the former one sort the same
  // 20,000 values.
  const int n = static_cast<int>(state.range(1));
  const std::vector<double>& k = Keys(state.range(0) != 0);
  // Both matrices are allocated before the loop, which leaves only the sort itself in the timing.
  // The data rows count from 1, hence k[i - 1] below.
  numora::arrays s(n + 2, 3), p(n + 2, 3);
  s[0][0] = 1;
  for (int i = 1; i <= n; ++i) {
    s[i][0] = i;
    s[i][1] = k[i - 1];
  }
  for (auto _ : state) {
    Sort(n, 1, 1, p, s);
    benchmark::DoNotOptimize(p.data());
  }
}

// The whole 列数据排序 command on a block of 100,000 rows and 3 columns, the
// key column tied: texts read and converted, the order, texts written back.
void BM_RowSortCommand(benchmark::State& state) {
  using namespace numora;
  ScriptedUi ui;
  ScopedUi installed(ui);
  GridDocument doc(5, kCommandRows + 2);
  FixedGridReadings readings;
  Workbench wb(doc, readings);
  TextBlock block(kCommandRows, 3);
  const std::vector<double>& k = Keys(true);
  for (int i = 0; i < kCommandRows; ++i) {
    block.at(i, 0) = std::to_string(i);
    block.at(i, 1) = GeneralText(k[i]);
    // The third column takes keys 100,000 to 199,999, so kRows must be at least twice
    // kCommandRows. The factor gives small numbers with more decimals: 43.22 becomes 0.0004322.
    block.at(i, 2) = GeneralText(k[kCommandRows + i] * 1e-5);
  }
  // The drag runs from cell to cell with both ends included, while the rectangle ends one past
  // them: 4 and 100001 for columns 1 to 3 and rows 1 to 100000.
  readings.start = {1, 1};
  readings.end = {3, kCommandRows};
  readings.rect = {1, 1, 4, kCommandRows + 1};
  for (auto _ : state) {
    // The command writes the sorted rows back to the grid, so the unsorted block is restored
    // before each run, with the clock stopped. Without this, later iterations would sort rows
    // already in order.
    state.PauseTiming();
    doc.WriteBlock(1, 1, block);
    // Replays the drag with which a user selects the block, since the command works on the current
    // selection.
    wb.VqGrid1MouseDown(readings.start);
    wb.VqGrid1MouseUp(readings.end);
    // The answers are queued before Run, which asks the questions while the clock runs. The keys
    // with ties stand in column 2 of the block, hence the reply "2".
    ui.ExpectMessage(std::string(kRowSortQuestion), std::string(kRowSortQuestionCaption), MsgResult::Yes);
    ui.ExpectInput(std::string(kRowSortKeyCaption), std::string(kRowSortKeyPrompt), "1", "2");
    state.ResumeTiming();
    if (!wb.Run("SZCLI12")) state.SkipWithError("the row sort failed");
  }
}

// --- divisors --------------------------------------------------------------------------------

const std::vector<std::int32_t> kPair = {2147483647, 2147483646};
const std::vector<std::int32_t> kThree = {2147483629, 1999999973, 1234567890};

template <auto Routine>
void BM_Divisors(benchmark::State& state, const std::vector<std::int32_t>* values) {
  // The registered benchmark keeps the pointer and follows it only when it runs, so the values
  // must outlive the registration; kPair and kThree last as long as the program.
  for (auto _ : state) benchmark::DoNotOptimize(Routine(*values));
}

// --- the peer ----------------------------------------------------------------------------------

const char* kPeerScript = R"(
import sys, time
from array import array
def best(f, repeat=5):
    times = []
    for _ in range(repeat):
        t = time.perf_counter(); f(); times.append(time.perf_counter() - t)
    return min(times)
for name, path in (('distinct', sys.argv[1]), ('tied', sys.argv[2])):
    keys = array('d', open(path, 'rb').read()).tolist()
    print(name, best(lambda: sorted(keys), 9))
)";

// Times Python on the very keys sorted here. An empty result means that there is no peer to
// compare with, and note then holds the reason to show.
std::optional<numora::bench::PeerOutput> RunPeer(std::string& note) {
  const numora::bench::ScratchFolder folder("numora_row_sort_bench");
  if (!folder.ok()) {
    note = "cannot write the key files";
    return std::nullopt;
  }
  // The folder object must live until the script has ended, as the script reads its keys from
  // these files.
  const std::string distinct = folder.File("distinct"), tied = folder.File("tied");
  numora::bench::WriteDoubles(distinct, Keys(false));
  numora::bench::WriteDoubles(tied, Keys(true));
  // The script takes its files by position, the distinct keys first. Output is accepted only when
  // it has both times, so main can look up either kind without a further check.
  std::optional<numora::bench::PeerOutput> peer =
      numora::bench::RunPythonPeer(folder, {kPeerScript, distinct + " " + tied}, [](const auto& p) {
        return p.seconds.count("distinct") && p.seconds.count("tied");
      });
  if (!peer) note = "python3 not found: peer skipped";
  return peer;
}

}  // namespace

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  // wb.Run in BM_RowSortCommand finds the command by its name, so the table has to be bound before
  // the benchmarks run.
  numora::BindCommands(numora::DataProcessingCommands());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Keys(false);
  Keys(true);
  benchmark::RegisterBenchmark("BM_RowSortOrder", BM_RowSortOrder)
      ->ArgNames({"tied"})
      ->Arg(0)
      ->Arg(1)
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond);
  // The arguments are the kind of keys, then the rows. The third pair repeats the size of the
  // former routine, to give the two a common case.
  benchmark::RegisterBenchmark("BM_SortRowsByColumn", BM_SortRows<numora::SortRowsByColumn>)
      ->ArgNames({"tied", "rows"})
      ->Args({0, kRows})
      ->Args({1, kRows})
      ->Args({1, kFormerRows})
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FormerSortRowsByColumn", BM_SortRows<numora::former::SortRowsByColumn>)
      ->ArgNames({"tied", "rows"})
      ->Args({1, kFormerRows})
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_RowSortCommand", BM_RowSortCommand)->Unit(benchmark::kMillisecond);
  // Used both to register the divisor benchmarks and to look up their times, so the names agree.
  // The two values of the pair are consecutive and so have no common divisor but 1; their least
  // common multiple is their whole product, about 4.6 x 10^18, far beyond 32 bits.
  const std::pair<const char*, const std::vector<std::int32_t>*> inputs[] = {{"pair", &kPair},
                                                                             {"three", &kThree}};
  for (const auto& [name, values] : inputs) {
    const std::string suffix = std::string("/") + name;
    benchmark::RegisterBenchmark(("BM_CommonDivisor" + suffix).c_str(), BM_Divisors<numora::CommonDivisor>,
                                 values)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_CommonMultiple" + suffix).c_str(), BM_Divisors<numora::CommonMultiple>,
                                 values)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_FormerCommonDivisor" + suffix).c_str(),
                                 BM_Divisors<numora::former::CommonDivisor>, values)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_FormerCommonMultiple" + suffix).c_str(),
                                 BM_Divisors<numora::former::CommonMultiple>, values)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  // Keeps the best of the repetitions: the machine may be busy with other work.
  numora::bench::RecordingReporter reporter;
  const std::optional<numora::bench::PeerOutput> peer =
      numora::bench::RunBenchmarksThenPeer(reporter, "python sorted()", RunPeer);
  const auto seconds = [&](const std::string& name) {
    // A benchmark left out by a filter has no time. NaN marks it, and the isnan tests below drop
    // its line from the report.
    return reporter.seconds.count(name) ? reporter.seconds.at(name) : std::nan("");
  };

  std::printf("\nRow sort of %d rows by one key column, against Python's sorted() on the same keys:\n", kRows);
  for (const char* kind : {"distinct", "tied"}) {
    const std::string tied = std::string(kind) == "tied" ? "1" : "0";
    // The lookup needs the full name the library forms from the arguments and settings, such as
    // BM_RowSortOrder/tied:1/repeats:5. A change to the argument names or repetitions above must
    // be repeated here, or the line silently disappears.
    const double order = seconds("BM_RowSortOrder/tied:" + tied + "/repeats:5");
    const double rows =
        seconds("BM_SortRowsByColumn/tied:" + tied + "/rows:" + std::to_string(kRows) + "/repeats:5");
    if (std::isnan(order) || std::isnan(rows)) continue;
    if (peer) {
      const double p = peer->seconds.at(kind);
      std::printf("  %-8s keys: order %8.1f ms, SortRowsByColumn %8.1f ms, sorted() %8.1f ms: "
                  "ratio %.2f / %.2f (goal <= 2)\n",
                  kind, order * 1e3, rows * 1e3, p * 1e3, order / p, rows / p);
    } else {
      std::printf("  %-8s keys: order %8.1f ms, SortRowsByColumn %8.1f ms\n", kind, order * 1e3, rows * 1e3);
    }
  }
  const std::string small = "/tied:1/rows:" + std::to_string(kFormerRows);
  // The former sort ran with a fixed iteration count and no repetitions, so its name ends in
  // /iterations:1 where the present one ends in /repeats:5.
  const double former = seconds("BM_FormerSortRowsByColumn" + small + "/iterations:1");
  const double now = seconds("BM_SortRowsByColumn" + small + "/repeats:5");
  if (!std::isnan(former) && !std::isnan(now))
    std::printf("  %d rows: the exchange sort %.1f ms, now %.3f ms: %.0fx faster\n", kFormerRows, former * 1e3,
                now * 1e3, former / now);
  if (!std::isnan(seconds("BM_RowSortCommand")))
    std::printf("  the whole command on %d x 3 cells: %.1f ms\n", kCommandRows, seconds("BM_RowSortCommand") * 1e3);

  std::printf("\nDivisors, now against the candidate search (one run):\n");
  for (const auto& [name, values] : inputs) {
    for (const char* routine : {"CommonDivisor", "CommonMultiple"}) {
      const std::string suffix = std::string(routine) + "/" + name;
      // For the pair this looks up BM_CommonDivisor/pair and
      // BM_FormerCommonDivisor/pair/iterations:1. Both times are in seconds, whatever unit was
      // registered, so b / a is the gain directly and only the printed a is scaled to
      // microseconds.
      const double a = seconds("BM_" + suffix), b = seconds("BM_Former" + suffix + "/iterations:1");
      if (std::isnan(a) || std::isnan(b)) continue;
      std::printf("  %-21s now %9.3f us, before %9.3f s: %.0fx faster\n", suffix.c_str(), a * 1e6, b, b / a);
    }
  }
  benchmark::Shutdown();
  return 0;
}
