/*
 * Finds the words INF and NAN in a report's texts and turns them into a MathError. Scan judges one
 * text, and Checker combines the results of all rows or lines. Finish must follow the last Add,
 * because a NAN found late still takes precedence over an earlier INF.
 */
#include "core/report_numbers.h"

#include <string>
#include <vector>

#include "platform/errors.h"

namespace numora {

namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

enum class Found { None, Infinite, NotANumber };

// The first non-finite value shown in the text, NAN before INF.
Found Scan(std::string_view text) {
  Found found = Found::None;
  for (std::size_t at = text.find_first_of("IN"); at != std::string_view::npos;
       at = text.find_first_of("IN", at + 1)) {
    // Fewer than three characters remain, so no later start can hold a word either.
    if (at + 3 > text.size()) break;
    const std::string_view word = text.substr(at, 3);
    if (word != "INF" && word != "NAN") continue;
    // "-INF" counts because '-' is no word character, while "INFO" and "X_NAN" do not. Only
    // capitals match.
    if (at > 0 && IsWordChar(text[at - 1])) continue;
    if (at + 3 < text.size() && IsWordChar(text[at + 3])) continue;
    if (word == "NAN") return Found::NotANumber;
    found = Found::Infinite;
  }
  return found;
}

// NAN anywhere decides before INF anywhere.
class Checker {
 public:
  void Add(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      const Found f = Scan(text);
      // Nothing can outrank NAN, so the remaining texts need not be read.
      if (f == Found::NotANumber) throw MathError(MathError::Kind::InvalidOp);
      if (f == Found::Infinite) infinite_ = true;
    }
  }
  void Finish() const {
    if (infinite_) throw MathError(MathError::Kind::Overflow);
  }

 private:
  bool infinite_ = false;
};

}  // namespace

bool ShowsNonFiniteValue(std::string_view text) { return Scan(text) != Found::None; }

void CheckReportNumbers(const ResultReport& report) {
  Checker checker;
  for (int r = 0; r < report.RowCount(); ++r) checker.Add(report.RowTexts(r));
  checker.Finish();
}

void CheckReportNumbers(const TextReport& report) {
  Checker checker;
  checker.Add(report.Lines());
  checker.Finish();
}

}  // namespace numora
