// Report formatting: a million computed values through FormatResult, against
// the formatter as it was before (the general text from the C library's
// "%.14Le" and the mantissa read back with strtold), which is kept below as
// the peer. Both must give the same texts; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/bench_support.h"
#include "core/numeric/format_result.h"

namespace {

// Fills one fixed list of values, compares the two formatters on it text by text, then times each
// over the same list. main pins the process first, and its comparison builds the list, so neither
// benchmark pays for that. The peer is a chain: TodayFormatResult takes the general text, counts
// its decimals, rounds the number or its mantissa accordingly and writes the result through
// TodayGeneralText again. The benchmark names tie the registrations to the ratio, since main looks
// the times up by them.
constexpr int kValues = 1'000'000;
constexpr int kDecimalPlaces = 4;

// Values as reports hold them: sums and means of measurements, small and
// large magnitudes, whole numbers, exact decimals.
const std::vector<long double>& Values() {
  // Built on the first call and kept. The fixed seed repeats the same values from run to run with
  // the same standard library.
  static const std::vector<long double> values = [] {
    std::mt19937_64 random(1102);
    std::normal_distribution<double> normal(50, 20);
    std::uniform_int_distribution<int> kind(0, 4), exponent(-12, 12), whole(-100000, 100000);
    std::vector<long double> v;
    v.reserve(kValues);
    for (int k = 0; k < kValues; ++k) switch (kind(random)) {
        case 0: v.push_back(normal(random)); break;
        case 1: v.push_back(static_cast<long double>(normal(random)) / 7.0L); break;
        // A typical 50 times 1e12 still prints plainly as 50000000000000, while 50 times 1e-12
        // becomes 5E-11, so it is mainly the small side that reaches the exponent branch.
        case 2: v.push_back(normal(random) * std::pow(10.0, exponent(random))); break;
        case 3: v.push_back(whole(random)); break;
        default: v.push_back(whole(random) / 1000.0); break;
      }
    return v;
  }();
  return values;
}

// --- the formatter as it was -------------------------------------------------

std::string TodayGeneralText(long double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buf[64];
  // Fifteen significant digits, without the sign so that buf[0] is a digit. Any carry is already
  // done here: 9.9999999999999999 arrives as 1.00000000000000e+01.
  std::snprintf(buf, sizeof buf, "%.14Le", std::fabs(value));
  std::string digits;
  digits.push_back(buf[0]);
  const char* p = buf + 2;
  while (*p >= '0' && *p <= '9') digits.push_back(*p++);
  const int exp10 = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  // The place of the decimal point, counted from the first digit: 1234.5 has digits 12345, k = 5
  // and e = 4; 1200 has digits 12 and e = 4, so two zeros are appended.
  const int e = exp10 + 1;
  std::string out;
  if (value < 0) out.push_back('-');
  // Plain notation runs from 0.0001 (e = -3) to fifteen whole digits (e = 15); beyond that 0.00001
  // becomes 1E-5 and 1e15 becomes 1E15.
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-e), '0');
      out += digits;
    } else if (k <= e) {
      out += digits;
      out.append(static_cast<std::size_t>(e - k), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(e));
      out.push_back('.');
      out.append(digits, static_cast<std::size_t>(e));
    }
    return out;
  }
  out.push_back(digits[0]);
  if (k > 1) {
    out.push_back('.');
    out.append(digits, 1);
  }
  out.push_back('E');
  out += std::to_string(e - 1);
  return out;
}

// Rounds to a multiple of 10^r, ties to even in the default rounding mode: 2.34567 with r = -4
// goes through 23456.7 and 23457 to 2.3457. The factor is narrowed to double while quotient and
// product stay long double; other widths could change the texts being compared.
double TodayRoundTo(double v, std::int32_t r) {
  const double factor = static_cast<double>(std::pow(10.0L, static_cast<long double>(r)));
  const long double q = static_cast<long double>(v) / static_cast<long double>(factor);
  return static_cast<double>(std::nearbyint(q) * static_cast<long double>(factor));
}

// Never asks for more decimals than the text has: with places = -4, six decimals give -4 and two
// give -2. Zero or positive places give 0, rounding to a whole number.
std::int32_t TodayPosition(std::size_t decimals, std::int32_t places) {
  std::int64_t n = static_cast<std::int64_t>(decimals);
  n = std::min<std::int64_t>(n, std::llabs(places));
  return places < 0 ? static_cast<std::int32_t>(-n) : 0;
}

std::string TodayFormatResult(std::int32_t places, long double value) {
  const std::string general = TodayGeneralText(value);
  const std::string_view s = general;
  const std::size_t e = s.find('E');
  if (e == std::string_view::npos) {
    const std::size_t point = s.find('.');
    // Whole numbers return unchanged, and so do NAN and INF, whose texts hold neither an E nor a
    // point.
    if (point == std::string_view::npos) return general;
    return TodayGeneralText(TodayRoundTo(static_cast<double>(value), TodayPosition(s.size() - point - 1, places)));
  }
  const std::string mantissa(s.substr(0, e));
  const std::size_t point = mantissa.find('.');
  if (point == std::string::npos) return general;
  const std::int32_t r = TodayPosition(mantissa.size() - point - 1, places);
  // Only the mantissa is rounded, its sign included: -1.23456789E20 becomes -1.2346 and then gets
  // its E20 back.
  const double m = static_cast<double>(std::strtold(mantissa.c_str(), nullptr));
  return TodayGeneralText(TodayRoundTo(m, r)) + std::string(s.substr(e));
}

// --- benchmarks ----------------------------------------------------------------

template <std::string (*Format)(std::int32_t, long double)>
void BM_Format(benchmark::State& state) {
  const std::vector<long double>& values = Values();
  // Summing the lengths gives every text a use, so the compiler cannot drop the formatting.
  std::size_t length = 0;
  for (auto _ : state)
    for (long double v : values) length += Format(-kDecimalPlaces, v).size();
  benchmark::DoNotOptimize(length);
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_Numora(benchmark::State& state) { BM_Format<numora::FormatResult>(state); }
void BM_Today(benchmark::State& state) { BM_Format<TodayFormatResult>(state); }

}  // namespace

// main searches for exactly these names. A setting such as Iterations would add a suffix to the
// full name, and the ratio would no longer be printed.
BENCHMARK(BM_Numora)->Name("Numora/FormatResult1M")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Today)->Name("Today/FormatResult1M")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  numora::bench::StayOnThisProcessor();
  std::size_t different = 0;
  // Differences are only counted and printed; they do not change the exit status.
  for (long double v : Values())
    if (numora::FormatResult(-kDecimalPlaces, v) != TodayFormatResult(-kDecimalPlaces, v)) ++different;
  std::printf("texts that differ from the formatter as it was: %zu of %d\n", different, kValues);

  benchmark::Initialize(&argc, argv);
  numora::bench::RecordingReporter reporter(numora::bench::RecordingReporter::Key::kFullName,
                                            numora::bench::RecordingReporter::Clock::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const std::map<std::string, double>& seconds = reporter.seconds;
  const auto now = seconds.find("Numora/FormatResult1M"), today = seconds.find("Today/FormatResult1M");
  // Either time is absent when a benchmark filter leaves that benchmark out.
  if (now != seconds.end() && today != seconds.end())
    std::printf("FormatResult1M  today / numora = %.2f (speed-up)\n", today->second / now->second);
}
