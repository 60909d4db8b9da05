// Fills 200,000 x 20 numeric cells and reads them all back, in a GridDocument
// and in a QStandardItemModel, and compares time and heap held by the filled
// store. Goal: at most 0.15 of the peer's memory, at least 5x its speed.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QStandardItemModel>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "platform/grid_document.h"
#include "platform/large_blocks.h"

namespace numora {
namespace {

constexpr int kRows = 200000;
constexpr int kCols = 20;
constexpr int kBlockRows = 1000;  // rows per block in the block variant

// Bytes handed out by malloc (operator new and Qt's allocations alike) and
// as large blocks.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd + numora::LargeBlockBytesInUse();  // large blocks are mapped apart
}

// The numeric texts of all cells ("300001.5", "12.07" ...), made once before
// any store runs: cell (col, row), both from 1, is
// chars[offsets[k] .. offsets[k + 1]) with k = (row - 1) * kCols + col - 1.
struct NumberTexts {
  std::string chars;
  std::vector<std::uint32_t> offsets;

  NumberTexts() {
    offsets.reserve(static_cast<std::size_t>(kRows) * kCols + 1);
    offsets.push_back(0);
    char buffer[32];
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kCols; ++c) {
        const double value = r * 1.5 + c / 100.0;
        chars.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        offsets.push_back(static_cast<std::uint32_t>(chars.size()));
      }
    }
  }

  std::string_view At(int col, int row) const {
    const std::size_t k = static_cast<std::size_t>(row - 1) * kCols + (col - 1);
    return std::string_view(chars).substr(offsets[k], offsets[k + 1] - offsets[k]);
  }

  // The text widened to UTF-16 in buffer (the texts are ASCII).
  std::u16string_view At16(int col, int row, char16_t* buffer) const {
    const std::string_view text = At(col, row);
    for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<unsigned char>(text[i]);
    return std::u16string_view(buffer, text.size());
  }
};

const NumberTexts& Texts() {
  static const NumberTexts texts;
  return texts;
}

struct Measure {
  double fill_s = 0, read_s = 0;
  std::size_t heap = 0;
  std::size_t checksum = 0;
};

using bench::SecondsSince;

// Each store's fill and read, timed apart; heap measured while it is full.
Measure RunDocumentCells() {
  const NumberTexts& texts = Texts();
  Measure m;
  const std::size_t base = HeapInUse();
  {
    auto start = std::chrono::steady_clock::now();
    GridDocument doc(kCols + 1, kRows + 1);
    char16_t text[32];
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kCols; ++c) doc.SetCell(c, r, texts.At16(c, r, text));
    }
    m.fill_s = SecondsSince(start);
    m.heap = HeapInUse() - base;
    start = std::chrono::steady_clock::now();
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kCols; ++c) {
        const std::u16string_view cell = doc.CellView(c, r);
        m.checksum += cell.size() + cell[0];
      }
    }
    m.read_s = SecondsSince(start);
  }
  return m;
}

Measure RunDocumentBlocks() {
  const NumberTexts& texts = Texts();
  Measure m;
  const std::size_t base = HeapInUse();
  {
    auto start = std::chrono::steady_clock::now();
    GridDocument doc(kCols + 1, kRows + 1);
    TextBlock block(kBlockRows, kCols);
    for (int r0 = 1; r0 <= kRows; r0 += kBlockRows) {
      for (int i = 0; i < kBlockRows; ++i) {
        for (int j = 0; j < kCols; ++j) block.at(i, j).assign(texts.At(j + 1, r0 + i));
      }
      doc.WriteBlock(1, r0, block);
    }
    m.fill_s = SecondsSince(start);
    block = TextBlock();
    m.heap = HeapInUse() - base;
    start = std::chrono::steady_clock::now();
    for (int r0 = 1; r0 <= kRows; r0 += kBlockRows) {
      const TextBlock read = doc.ReadBlock(1, r0, kCols, kBlockRows);
      for (const std::string& cell : read.cells)
        m.checksum += cell.size() + static_cast<unsigned char>(cell[0]);
    }
    m.read_s = SecondsSince(start);
  }
  return m;
}

Measure RunStandardItemModel() {
  const NumberTexts& texts = Texts();
  Measure m;
  const std::size_t base = HeapInUse();
  {
    auto start = std::chrono::steady_clock::now();
    QStandardItemModel model;
    model.setColumnCount(kCols);
    for (int r = 1; r <= kRows; ++r) {
      QList<QStandardItem*> items;
      items.reserve(kCols);
      for (int c = 1; c <= kCols; ++c) {
        const std::string_view text = texts.At(c, r);
        items.append(
            new QStandardItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))));
      }
      model.appendRow(items);
    }
    m.fill_s = SecondsSince(start);
    m.heap = HeapInUse() - base;
    start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        const QString cell = model.item(r, c)->text();
        m.checksum += cell.size() + cell[0].unicode();
      }
    }
    m.read_s = SecondsSince(start);
  }
  return m;
}

// Best time of the iterations and the heap of the last, per store.
std::map<std::string, Measure> g_results;

void Run(benchmark::State& state, const char* name, Measure (*run)()) {
  run();  // warm-up: the heap's pages are touched once, outside the timing
  Measure best;
  bool first = true;
  for (auto _ : state) {
    const Measure m = run();
    state.SetIterationTime(m.fill_s + m.read_s);
    benchmark::DoNotOptimize(m.checksum);
    if (first || m.fill_s + m.read_s < best.fill_s + best.read_s) best = m;
    best.heap = m.heap;
    first = false;
  }
  state.counters["fill_ms"] = best.fill_s * 1e3;
  state.counters["read_ms"] = best.read_s * 1e3;
  state.counters["heap_MB"] = best.heap / 1e6;
  state.counters["B_per_cell"] = static_cast<double>(best.heap) / (double(kRows) * kCols);
  g_results[name] = best;
}

void BM_GridDocument_Cells(benchmark::State& state) { Run(state, "GridDocument (cells)", RunDocumentCells); }
void BM_GridDocument_Blocks(benchmark::State& state) {
  Run(state, "GridDocument (UTF-8 blocks)", RunDocumentBlocks);
}
void BM_QStandardItemModel(benchmark::State& state) {
  Run(state, "QStandardItemModel", RunStandardItemModel);
}

BENCHMARK(BM_GridDocument_Cells)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridDocument_Blocks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QStandardItemModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void PrintComparison() {
  const auto peer = g_results.find("QStandardItemModel");
  if (peer == g_results.end()) return;
  const Measure& q = peer->second;
  std::printf("\n%d x %d numeric cells, filled and read back (best run):\n", kRows, kCols);
  std::printf("  %-24s %9s %9s %10s\n", "store", "fill ms", "read ms", "heap MB");
  for (const auto& [name, m] : g_results) {
    std::printf("  %-24s %9.1f %9.1f %10.1f\n", name.c_str(), m.fill_s * 1e3, m.read_s * 1e3, m.heap / 1e6);
  }
  for (const auto& [name, m] : g_results) {
    if (&m == &q) continue;
    const double speed = (q.fill_s + q.read_s) / (m.fill_s + m.read_s);
    const double memory = static_cast<double>(m.heap) / static_cast<double>(q.heap);
    std::printf("  %s vs QStandardItemModel: %.1fx as fast (goal >= 5x), %.3f of its memory (goal <= 0.15)\n",
                name.c_str(), speed, memory);
  }
}

}  // namespace
}  // namespace numora

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  numora::Texts();
  // Keep freed memory in the heap, so that runs after the warm-up time the
  // stores and not the first touch of fresh pages (slow and erratic on
  // virtual machines; it grows with memory and would only favour the smaller
  // store further).
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  numora::PrintComparison();
  return 0;
}
