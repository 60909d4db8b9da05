/*
 * Turns a flat list of doubles into changes of the plot state. RunPlotKeywords reads one key at a
 * time and hands it to Parser::Keyword, which takes that key's values from the same Reader, so
 * keys and values share one position. Texts and functions arrive as numbers too and are looked up
 * through the script engine. A nonzero code travels straight back to the caller and ends the run,
 * with no rollback. Order matters, since a keyword works on the state as the earlier ones left it.
 */
#include "extensions/plot2d/plot_keyword_parser.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "extensions/plot2d/plot_keywords.h"

namespace numora::plot2d {

namespace {

class Reader {
 public:
  Reader(std::span<const double> args) : args_(args) {}
  bool AtEnd() const { return pos_ >= args_.size(); }
  // The next n values, or false (code 2) when the list has fewer.
  bool Take(std::size_t n, double* out) {
    // The position stays at or below the size, so the subtraction cannot wrap. A list that is too
    // short consumes nothing and leaves out untouched.
    if (args_.size() - pos_ < n) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = args_[pos_++];
    return true;
  }
  double Peek() const { return args_[pos_]; }
  void Skip() { ++pos_; }

 private:
  std::span<const double> args_;
  std::size_t pos_ = 0;
};

// Options run from 30 to 40 and keywords stop at 27, so the first number outside the option range
// ends an item's options without a terminator.
bool IsOptionKey(double v) {
  const int32_t key = TruncToInt(v);
  return key >= kAline && key <= kAcut;
}

std::u16string Cut(std::u16string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

struct Parser {
  PlotState& state;
  ScriptEngine& engine;
  void* caller;
  PlotCall& call;
  Reader in;

  // The target changes only when the lookup succeeds, so a bad index keeps the previous title,
  // label or legend.
  int32_t Text(double index, std::u16string& out) {
    std::u16string text;
    if (!engine.StringAt(caller, index, text)) return kPlotBadString;
    out = Cut(std::move(text), kMaxText);
    return kPlotOk;
  }

  int32_t Item(int32_t kind) {
    double handle;
    if (!in.Take(1, &handle)) return kPlotMissingValue;
    FunctionRef f;
    if (!engine.FunctionByHandle(handle, f)) return kPlotNoFunction;
    std::shared_ptr<PlotItem> item;
    try {
      item = std::make_shared<PlotItem>();
    } catch (const std::bad_alloc&) {
      return kPlotNoMemory;
    }
    item->kind = kind;
    item->function = handle;
    item->name = Cut(engine.FunctionName(f), kMaxName);
    // An implicit curve starts in dot mode over the y range in force at this moment. The range is
    // copied, so a later Iy in the same list does not move it, while Arange does.
    if (kind == kIifun) {
      item->line = false;
      item->points = 100;
      item->range_a = state.ymin;
      item->range_b = state.ymax;
    }
    // Names are compared after cutting, so two functions that agree in their first kMaxName units
    // replace each other. The new item goes to the end of the list and is therefore painted after
    // the others.
    for (std::size_t i = 0; i < state.items.size(); ++i)
      if (state.items[i]->name == item->name) {
        state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    // The item joins the list before its options are read, so a bad option leaves it there with
    // the options accepted so far.
    state.items.push_back(item);
    while (!in.AtEnd() && IsOptionKey(in.Peek())) {
      const int32_t option = TruncToInt(in.Peek());
      in.Skip();
      if (const int32_t code = ItemOption(*item, option)) return code;
    }
    return kPlotOk;
  }

  // The first switch deals with the options that take no value or two. The others take exactly
  // one, read once before the second switch.
  int32_t ItemOption(PlotItem& item, int32_t option) {
    double v[2];
    switch (option) {
      case kAline:
      case kAdot:
        item.line = option == kAline;
        return kPlotOk;
      case kArange:
        if (!in.Take(2, v)) return kPlotMissingValue;
        item.range_a = v[0];
        item.range_b = v[1];
        return kPlotOk;
      default:
        break;
    }
    if (!in.Take(1, v)) return kPlotMissingValue;
    switch (option) {
      case kAdots:
        if (v[0] > kMaxPlotPoints) return kPlotValueOutOfRange;
        item.points = TruncToInt(v[0]);
        break;
      case kAcolor:
        item.color = static_cast<uint32_t>(TruncToInt(v[0]));
        break;
      case kAthick:
        item.thickness = std::clamp(TruncToInt(v[0]), 0, 100);
        break;
      case kAshape: {
        const int32_t s = TruncToInt(v[0]);
        // The upper bound follows the drawing mode at this moment, 6 for lines and 12 for dots, so
        // Adot has to come before Ashape: 9 is kept after Adot but becomes 0 on a line item.
        item.shape = s >= 0 && s <= (item.line ? int32_t{kVinsideframe} : int32_t{kVhexagram}) ? s : 0;
        break;
      }
      case kAlegend:
        return Text(v[0], item.legend);
      case kAprecision:
        // The negated comparison refuses NaN along with zero and negative values.
        if (!(v[0] > 0)) return kPlotValueOutOfRange;
        item.precision = v[0];
        break;
      case kAdotsmax:
        if (!(v[0] >= 1)) return kPlotValueOutOfRange;
        item.dots_max = TruncToInt(v[0]);
        break;
      case kAcut:
        item.cut = v[0] != 0;
        break;
    }
    return kPlotOk;
  }

  int32_t Parameter() {
    double v[2];
    if (!in.Take(2, v)) return kPlotMissingValue;
    FunctionRef f;
    if (!engine.FunctionByHandle(v[0], f)) return kPlotNoFunction;
    PlotParameter p;
    p.name = Cut(engine.FunctionName(f), kMaxName);
    p.function = v[0];
    p.value = v[1];
    for (std::size_t i = 0; i < state.parameters.size(); ++i)
      if (state.parameters[i].name == p.name) {
        state.parameters.erase(state.parameters.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    try {
      state.parameters.push_back(std::move(p));
    } catch (const std::bad_alloc&) {
      return kPlotNoMemory;
    }
    return kPlotOk;
  }

  // A count that must be at least `low` (and at most `high`).
  int32_t Count(int32_t& target, int32_t low, int32_t high) {
    double v;
    if (!in.Take(1, &v)) return kPlotMissingValue;
    const int32_t n = TruncToInt(v);
    if (n < low || n > high) return kPlotValueOutOfRange;
    target = n;
    return kPlotOk;
  }

  int32_t Range(double& lo, double& hi) {
    double v[2];
    if (!in.Take(2, v)) return kPlotMissingValue;
    // A range that is not ordered, or not a pair of numbers, is refused.
    if (!(v[1] >= v[0])) return kPlotValueOutOfRange;
    // Equal bounds such as 2 and 2 get this far; ApplyAutomaticRanges widens an empty range before
    // painting. Neither target is written unless the pair is accepted.
    lo = v[0];
    hi = v[1];
    return kPlotOk;
  }

  int32_t Flag(bool& target) {
    double v;
    if (!in.Take(1, &v)) return kPlotMissingValue;
    target = v != 0;
    return kPlotOk;
  }

  int32_t Keyword(int32_t key) {
    double v[2];
    switch (key) {
      case kIclear:
        // Reset acts on the state alone, so show, auto_close and timer choices already made in the
        // call survive an Iclear.
        state.Reset();
        return kPlotOk;
      case kIauto:
      case kIhand:
        call.auto_close = key == kIauto;
        return kPlotOk;
      case kInoshow:
        call.show = false;
        return kPlotOk;
      case kIxdynamic:
        return Flag(state.x_dynamic);
      case kIydynamic:
        return Flag(state.y_dynamic);
      case kIx:
        return Range(state.xmin, state.xmax);
      case kIy:
        return Range(state.ymin, state.ymax);
      case kIgarray:
      case kIiarray:
      case kIoarray:
      case kIufun:
      case kIifun:
      case kIpfun:
        return Item(key);
      case kItimer:
        if (!in.Take(2, v)) return kPlotMissingValue;
        state.timer_on = v[0] != 0;
        state.timer_interval = TruncToInt(v[1]);
        call.timer = true;
        return kPlotOk;
      case kIsetpara:
        return Parameter();
      case kItitle:
        if (!in.Take(1, v)) return kPlotMissingValue;
        return Text(v[0], state.title);
      case kIlable:
        if (!in.Take(2, v)) return kPlotMissingValue;
        if (const int32_t code = Text(v[0], state.x_label)) return code;
        return Text(v[1], state.y_label);
      case kIgrid:
        return Flag(state.grid);
      case kIaxisratio:
        if (!in.Take(2, v)) return kPlotMissingValue;
        state.ratio_x = v[0];
        state.ratio_y = v[1];
        return kPlotOk;
      case kIaxisnums:
        return Count(state.axis_numbers, 1, INT32_MAX);
      case kIaxisdigits:
        return Count(state.axis_digits, 1, INT32_MAX);
      case kIborderpixels:
        return Count(state.border_pixels, 0, INT32_MAX);
      case kIaxisshape:
        return Count(state.axis_shape, kVaxisnormal, kVaxisequal);
      default:
        // An option key that does not follow an item ends up here, for example one placed after
        // Ititle and its value.
        return kPlotUnknownKey;
    }
  }
};

}  // namespace

int32_t RunPlotKeywords(PlotState& state, ScriptEngine& engine, std::span<const double> args, void* caller,
                        PlotCall& call) {
  Parser p{state, engine, caller, call, Reader(args)};
  while (!p.in.AtEnd()) {
    double key_value;
    p.in.Take(1, &key_value);
    // NaN is refused before truncation, so no conversion result can pass for a real key.
    if (std::isnan(key_value)) return kPlotUnknownKey;
    if (const int32_t code = p.Keyword(TruncToInt(key_value))) return code;
  }
  return kPlotOk;
}

}  // namespace numora::plot2d
