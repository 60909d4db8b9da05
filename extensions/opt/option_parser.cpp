/*
 * Walks a trailing argument list keyword by keyword and notes only the index where each keyword's
 * values start, so callers can read or overwrite those slots themselves. ParseOptions turns a real
 * into a code, checks it against the grammar and uses ValueCount to jump to the next keyword.
 * CountsAreNumbers belongs before TruncatedCount, which would turn NaN into 0.
 */
#include "extensions/opt/option_parser.h"

#include <cmath>
#include <limits>

namespace numora::qnopt {

namespace {

bool TakesSeveralValues(int32_t code) { return code == kOptRange || code == kOptStarter || code == kOptPara; }

}  // namespace

int32_t ValueCount(const OptionGrammar& grammar, int32_t code) {
  switch (code) {
    case kOptRange:
      return grammar.range_values;
    case kOptStarter:
      return grammar.starter_values;
    case kOptPara:
      return grammar.para_values;
    case kOpt0:
    case kOptWayNull:
    case kOptWaySim:
    case kOptWaySimDeep:
    case kOptWayConfra:
      return 0;
    default:
      return 1;
  }
}

int32_t KeywordCode(double x) {
  if (!std::isfinite(x)) return -1;
  const double t = std::trunc(x);
  // Truncation has already happened, so -0.5 counts as code 0, while 39 is refused.
  if (t < 0 || t >= static_cast<double>(kOptionCodeCount)) return -1;
  return static_cast<int32_t>(t);
}

ParseResult ParseOptions(const OptionGrammar& grammar, int32_t m, const double* xx, int32_t first,
                         ParsedOptions& out) {
  int64_t pos = first;
  while (pos <= m) {
    const int32_t code = KeywordCode(xx[pos]);
    if (!grammar.Accepts(code)) {
      out.rejected_code = code;
      return ParseResult::NotAccepted;
    }
    const int64_t count = ValueCount(grammar, code);
    const int64_t following = m - pos;
    // With m = 5 and optrange needing 4 values at pos 3, only 2 follow, so pos 4 is read as a
    // keyword.
    if (count > following) {
      if (TakesSeveralValues(code)) {
        ++pos;  // takes none; the next argument is read as a keyword
        continue;
      }
      return ParseResult::WrongCount;  // a value is missing at the end
    }
    // For a valueless keyword in last place this is m + 1, past the arguments, so it must not be
    // dereferenced.
    out.at[code] = static_cast<int32_t>(pos + 1);
    pos += 1 + count;
  }
  return pos == int64_t{m} + 1 ? ParseResult::Ok : ParseResult::WrongCount;
}

bool CountsAreNumbers(const ParsedOptions& options, const double* xx) {
  for (OptionCode c : {kOptMax, kOptBuf, kOptIt, kOptMode, kOptSame, kOptArrayBegin, kOptDebug, kOptDeep,
                       kOptMaxMax, kOptNum, kOptThis})
    if (options.Given(c) && std::isnan(xx[options.at[c]])) return false;
  return true;
}

int64_t TruncatedCount(double x) {
  if (std::isnan(x)) return 0;
  constexpr double kLimit = 9.2233720368547748e18;  // 2^63
  // Casting 2^63 or more to int64_t is undefined, hence the test before the cast.
  if (x >= kLimit) return std::numeric_limits<int64_t>::max();
  if (x <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

}  // namespace numora::qnopt
