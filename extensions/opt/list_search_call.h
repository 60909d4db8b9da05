// What the script functions of the list searches (GOpt/RGOpt over coordinate
// scans, OneOpt/ROneOpt over grid walks) share around their searches: binding
// the function arguments, parsing the options with the keywords both take,
// reading the settings both have, the ranges, the result array and the start
// point, and handing the minima found back to the script. Each function adds
// its own keywords and settings and runs its own search in between.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/opt/extremum_list.h"
#include "extensions/opt/list_search_settings.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/script_objective.h"
#include "extensions/opt/search_ranges.h"

namespace numora::qnopt {

// The run errors of the list searches (level 2).
enum ListSearchError : int32_t {
  kListNotAFunction = 1,
  kListAssignsToParameters = 2,
  kListWrongCount = 3,
  kListNotAccepted = 4,
  kListOutOfBounds = 5,
  kListOutOfMemory = 6,
  kListNotAnArray = 7,
};

class ListSearchCall {
 public:
  // `name` is the function's name in run errors; a ranged call takes the
  // constraint function as its second argument and accepts optrange.
  ListSearchCall(const char16_t* name, bool ranged, int32_t m, double* xx, void* caller);

  // Reports the run error; 0 to return to the engine.
  double Fail(int32_t code) const;

  // Binds the function arguments and parses the options, the function's own
  // keywords added to those both searches take. The error code, or 0; a run
  // error already pending gives nullopt (the call returns 0 at once).
  std::optional<int32_t> Begin(std::initializer_list<OptionCode> own_keywords);

  int32_t n() const { return n_; }
  bool Given(OptionCode c) const { return options_.Given(c); }
  double Value(OptionCode c) const { return xx_[options_.at[c]]; }

  // Reads the given options of the shared settings into `s`, and those of
  // the output.
  void ReadShared(ListSearchSettings& s);
  // True when the shared settings and those of the output are within bounds,
  // with at least `least_steps` steps; written so that NaN fails.
  bool SharedValid(const ListSearchSettings& s, int64_t least_steps) const;

  // Reads the ranges of a ranged call, decodes the result array and chooses
  // the start point: the optstarter values, else the array's values at
  // optarraybegin under optarraystarter, else the middle of the ranges of a
  // ranged call, else all ones. A ranged call checks that a start given
  // lies within the ranges, and that the constraint function admits the
  // start. The error code, or 0; nullopt when a run error arose meanwhile.
  // Throws std::bad_alloc when memory runs out.
  std::optional<int32_t> Prepare();

  const double* start() const { return start_.data(); }
  Objective& objective() { return *objective_; }
  // The constraint of a ranged call, else null.
  const SearchConstraint* constraint() const { return ranged_ ? &constraint_ : nullptr; }

  // Prints and stores the first optnum minima, writes the best point back
  // into the optstarter slots and the counts into optbuf's and optit's;
  // returns the function's result.
  double Finish(const std::vector<ListPoint>& minima, int64_t longest_list, int64_t most_iterations);

 private:
  const char16_t* name_;
  bool ranged_;
  int32_t m_;
  double* xx_;
  void* caller_;
  ext::UserFunction f_;
  ext::UserFunction g_;
  int32_t n_ = 0;
  ParsedOptions options_;
  int64_t array_begin_ = 0;
  bool array_starter_ = false;
  bool out_ = true;
  int64_t count_ = 1;
  SearchConstraint constraint_;
  ext::RealArray array_;
  bool has_array_ = false;
  std::vector<double> start_;
  std::optional<ScriptObjective> objective_;   // of f, once bound
  std::optional<ScriptObjective> admissible_;  // of g, once bound
};

}  // namespace numora::qnopt
