// Trailing options of a qnopt function: keywords followed by their values,
// read from left to right. The parser only records where each keyword's
// values sit in the argument vector (functions write results back into some
// of those slots); each function converts and checks the values itself.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "extensions/opt/option_keywords.h"

namespace numora::qnopt {

// What a function accepts.
struct OptionGrammar {
  uint64_t accepted = 0;       // one bit per option code
  int32_t range_values = 0;    // values of optrange (two per variable)
  int32_t starter_values = 0;  // values of optstarter (start point and its value slot)
  int32_t para_values = 0;     // values of optpara

  OptionGrammar& Accept(std::initializer_list<OptionCode> codes) {
    for (OptionCode c : codes) accepted |= uint64_t{1} << c;
    return *this;
  }
  bool Accepts(int32_t code) const {
    return code >= 0 && code < kOptionCodeCount && (accepted >> code & 1) != 0;
  }
};

// The number of values a keyword takes under the grammar.
int32_t ValueCount(const OptionGrammar& grammar, int32_t code);

// The code of a keyword argument: its truncation toward zero; -1 when that is
// no option code at all (NaN, infinite, out of range).
int32_t KeywordCode(double x);

enum class ParseResult {
  Ok,
  NotAccepted,  // a keyword the function does not accept
  WrongCount,   // parsing did not end exactly one past the last argument
};

// The error code a function reports for a parse that failed: its own code
// for a keyword it does not accept or for a wrong argument count; 0 when the
// parse succeeded.
constexpr int32_t ParseErrorCode(ParseResult result, int32_t not_accepted, int32_t wrong_count) {
  switch (result) {
    case ParseResult::NotAccepted:
      return not_accepted;
    case ParseResult::WrongCount:
      return wrong_count;
    case ParseResult::Ok:
      break;
  }
  return 0;
}

struct ParsedOptions {
  // Index in the argument vector of each keyword's first value (for a keyword
  // without values: one past the keyword), -1 when not given. A later
  // occurrence overwrites an earlier one.
  std::array<int32_t, kOptionCodeCount> at;
  int32_t rejected_code = -1;  // the keyword that was not accepted

  ParsedOptions() { at.fill(-1); }
  bool Given(OptionCode code) const { return at[code] >= 0; }
};

// Parses xx[first..m] (m = index of the last argument). Values are never read
// here, and a keyword whose values would run past the last argument records
// nothing. A keyword that takes several values (optrange, optstarter,
// optpara) takes none when fewer arguments follow than it needs, and parsing
// goes on with the next argument read as a keyword.
ParseResult ParseOptions(const OptionGrammar& grammar, int32_t m, const double* xx, int32_t first,
                         ParsedOptions& out);

// A count, size or index value: truncated toward zero, saturating at the
// int64 range; NaN gives 0 (callers refuse it first, see CountsAreNumbers).
int64_t TruncatedCount(double x);

// Whether every given keyword whose value is a count, size or index
// (optmax, optbuf, optit, optmode, optsame, optarraybegin, optdebug, optdeep,
// optmaxmax, optnum, optthis) has a number as its value: NaN has no
// truncation, so a function refuses it as a value out of bounds instead of
// reading it as 0.
bool CountsAreNumbers(const ParsedOptions& options, const double* xx);

// A switch value: on when not 0.
inline bool SwitchOn(double x) { return x != 0; }

}  // namespace numora::qnopt
