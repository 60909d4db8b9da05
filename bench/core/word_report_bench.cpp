// The word-processor export of a 20,000 x 20 table of numbers against the HTML
// export of the same grid, both written to the current folder as the menu
// commands write them. The ratio of wall times is printed at the end
// (goal < 3), and the processor time of each export, all threads together;
// then the size of the document's deflated XML against zlib's level 1 on the
// same XML.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <string_view>

#include "bench/support/bench_support.h"
#include "bench/support/export_bench_main.h"
#include "core/grid_exports.h"
#include "core/word_report.h"
#include "platform/grid_document.h"

namespace numora {
namespace {

constexpr int kRows = 20'000;
constexpr int kCols = 20;

bench::BestTimes g_wall;  // best wall time per export
bench::BestTimes g_cpu;   // best processor time per export

const GridDocument& Grid() {
  static GridDocument grid;
  static bool filled = false;
  if (!filled) {
    grid.Resize(kCols + 1, kRows + 1);
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    char cell[32];
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kCols; ++c) {
        std::snprintf(cell, sizeof cell, "%.6g", value(random));
        grid.SetCell(c, r, std::string(cell));
      }
    }
    filled = true;
  }
  return grid;
}

// The processor time of the whole process so far, in seconds.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <void (*Export)(const GridDocument&)>
void TimeExport(benchmark::State& state, const std::string& name) {
  const GridDocument& grid = Grid();
  for (auto _ : state) {
    const double cpu0 = ProcessSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    Export(grid);
    g_wall.Record(state, name, bench::SecondsSince(t0));
    g_cpu.Keep(name, ProcessSeconds() - cpu0);
  }
}

void BM_HtmlExport(benchmark::State& state) { TimeExport<&ExportHtml>(state, "html export"); }
void BM_WordExport(benchmark::State& state) { TimeExport<&ExportWord>(state, "word export"); }

BENCHMARK(BM_HtmlExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WordExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

std::uint32_t Get32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
  return v;
}

// The deflated bytes of the archive's member of that name, from its local
// header (an archive without Zip64 fields); empty when it is not there.
std::string_view DeflatedMember(std::string_view archive, std::string_view name) {
  for (std::size_t at = 0; at + 30 <= archive.size() && Get32(archive, at) == 0x04034b50;) {
    const std::size_t compressed = Get32(archive, at + 18);
    const std::size_t name_size = Get32(archive, at + 26) & 0xFFFF, extra = Get32(archive, at + 28) & 0xFFFF;
    const std::size_t data = at + 30 + name_size + extra;
    if (data + compressed > archive.size()) break;
    if (archive.substr(at + 30, name_size) == name) return archive.substr(data, compressed);
    at = data + compressed;
  }
  return {};
}

// Raw deflate data inflated, or nothing when zlib refuses it.
std::string Inflated(std::string_view deflated) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  z.avail_in = static_cast<uInt>(deflated.size());
  char buffer[1 << 16];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::string();
}

// The size of the bytes deflated by zlib at the level, raw.
std::size_t ZlibSize(const std::string& bytes, int level) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  const std::size_t size = rc == Z_STREAM_END ? static_cast<std::size_t>(z.total_out) : 0;
  deflateEnd(&z);
  return size;
}

void PrintSizes() {
  const std::string archive = WordReportBytes(Grid());
  const std::string_view deflated = DeflatedMember(archive, "word/document.xml");
  const std::string xml = Inflated(deflated);
  if (xml.empty()) {
    std::printf("  the document's XML does not inflate\n");
    return;
  }
  const std::size_t zlib = ZlibSize(xml, 1);
  std::printf("document XML %zu bytes, deflated %zu bytes; zlib level 1 %zu bytes: %.3f of zlib's size\n",
              xml.size(), deflated.size(), zlib,
              static_cast<double>(deflated.size()) / static_cast<double>(zlib));
}

void PrintComparison() {
  std::printf("\n%d x %d numeric cells (best run), wall time:\n", kRows, kCols);
  g_wall.Print();
  std::printf("processor time, all threads:\n");
  g_cpu.Print();
  if (g_wall.Has("html export") && g_wall.Has("word export"))
    std::printf("  word export vs html export: %.2f (goal < 3); processor time %.2f\n",
                g_wall["word export"] / g_wall["html export"], g_cpu["word export"] / g_cpu["html export"]);
  PrintSizes();
}

}  // namespace
}  // namespace numora

int main(int argc, char** argv) {
  return numora::bench::RunInScratchFolder(
      argc, argv, "numora-word-bench", [](const std::filesystem::path&) {}, numora::PrintComparison);
}
