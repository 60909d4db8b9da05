/*
 * Plain functions without shared state that turn field texts and range ends into numbers and back.
 * Points go out as text through PointEntries and come back through EntryX and EntryY, which rely
 * on the comma that PointEntryText writes.
 */
#include "extensions/plot2d/dialog_logic.h"

#include <cmath>
#include <cstdlib>

#include "extensions/common/format_real.h"

namespace numora::plot2d {

std::optional<double> MovedLow(double lo, double hi, double delta) {
  const double v = lo + delta;
  if (v < hi) return v;
  return std::nullopt;
}

std::optional<double> MovedHigh(double lo, double hi, double delta) {
  const double v = hi + delta;
  if (v > lo) return v;
  return std::nullopt;
}

// Narrowing 0..1 by 0.5 makes both ends 0.5, which then part to 0.25..0.75; narrowing it by 2
// gives 2 and -1, exchanged to -1..2.
void WidenRange(double& lo, double& hi, double step, bool widen) {
  double a = widen ? lo - step : lo + step;
  double b = widen ? hi + step : hi - step;
  if (a > b) std::swap(a, b);
  if (a == b) {
    a -= std::fabs(step) / 2;
    b += std::fabs(step) / 2;
  }
  lo = a;
  hi = b;
}

std::u16string PointEntryText(double x, double y) {
  return ext::FormatReal(16, x) + u" , " + ext::FormatReal(16, y);
}

namespace {

// Stops at the first non-ASCII character and lets strtod ignore whatever follows the number, such
// as the " , " after x.
double LeadingNumber(const std::u16string& text, std::size_t from) {
  std::string ascii;
  for (std::size_t i = from; i < text.size() && text[i] < 0x80; ++i) ascii += static_cast<char>(text[i]);
  return std::strtod(ascii.c_str(), nullptr);
}

}  // namespace

double EntryX(const std::u16string& entry) { return LeadingNumber(entry, 0); }

double EntryY(const std::u16string& entry) {
  const std::size_t comma = entry.find(u',');
  return comma == std::u16string::npos ? 0 : LeadingNumber(entry, comma + 1);
}

std::optional<std::vector<std::u16string>> PointEntries(const std::vector<double>& x,
                                                        const std::vector<double>& y) {
  std::vector<std::u16string> entries;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    // Written as a negation so that a NaN in either place is refused as well.
    if (i > 0 && !(x[i] > x[i - 1])) return std::nullopt;
    entries.push_back(PointEntryText(x[i], y[i]));
  }
  return entries;
}

// With x = {0, 10}, v = 5 picks index 1 and v = 4.9 index 0. A list of fewer than two entries has
// no neighbours and gives -1.
int PickEntry(const std::vector<double>& x, double v) {
  for (std::size_t i = 1; i < x.size(); ++i)
    if (x[i - 1] <= v && v <= x[i])
      return static_cast<int>(v - x[i - 1] >= (x[i] - x[i - 1]) / 2 ? i : i - 1);
  return -1;
}

int SortedInsertIndex(const std::vector<double>& x, double value) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] == value) return -1;
    if (x[i] > value) return static_cast<int>(i);
  }
  return static_cast<int>(x.size());
}

// Stricter than LeadingNumber: the number may have only spaces after it, so "12 a" reads as 0, and
// so does an infinity or NaN.
double FieldValue(const std::u16string& text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c >= 0x80) return 0;
    ascii += static_cast<char>(c);
  }
  const char* begin = ascii.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return 0;
  while (*end == ' ') ++end;
  return *end == 0 && std::isfinite(v) ? v : 0;
}

}  // namespace numora::plot2d
