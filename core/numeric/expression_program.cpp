#include "core/numeric/expression_program.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "core/numeric/expression_routines.h"
#include "platform/errors.h"

namespace numora {

namespace {

using Ld = long double;
using Step = StepProgram::Step;

// What a step's handler computes; kRoutine calls the operation's routine.
enum Code {
  kNegate,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kSquare,
  kCube,
  kFourth,
  kLibrary,
  kRoutine,
  kCodes
};
// How a handler checks its result: not at all, by going back to the start of
// the checked steps, or by raising the step's fault; a quick run's last step
// checks as by going back, and returns its result as the value.
enum Check { kPlain, kRestart, kRaise, kReturn, kChecks };
constexpr int kEnd = static_cast<int>(kCodes) * static_cast<int>(kChecks);

Code CodeOf(const Operation& op) {
  switch (op.kind) {
    case 2:
      return kNegate;
    case 3:
      return kAdd;
    case 4:
      return kSubtract;
    case 5:
      return kMultiply;
    case 6:
      return kDivide;
    case 11:
      return kSquare;
    case 12:
      return kCube;
    case 13:
      return kFourth;
    case 14:
      return LibraryFunctionOf(op.routine) ? kLibrary : kRoutine;
    default:
      return kRoutine;
  }
}

// Whether a result that is not finite in this operand position always gives
// a result that is not finite: INF and NaN stay so through negation, sums,
// differences, products, powers and as a dividend (x / INF is 0, exp(-INF)
// is 0, MAX may pass it over).
bool PassesOnNonFinite(Code code, bool second) {
  switch (code) {
    case kNegate:
    case kSquare:
    case kCube:
    case kFourth:
    case kDivide:
      return !second;
    case kAdd:
    case kSubtract:
    case kMultiply:
      return true;
    default:
      return false;
  }
}

constexpr int kTrappedFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// A step whose result is not finite either met an infinite or NaN operand
// (not a fault) or faulted: run its routine once more with clean flags to
// tell which, and raise the fault as a MathError.
[[gnu::noinline]] void RaiseIfFaulted(const Operation& op) {
  std::feclearexcept(kTrappedFaults);
  op.routine(op);
  ThrowOnFloatFaults();
}

// Reads the cell just written: the compiler must store the rounded result
// there rather than pass it on in a register, which would cost a round trip
// between the x87 and SSE units on the way to the next step.
inline double Stored(const double* cell) {
  asm volatile("" ::: "memory");
  double v;
  std::memcpy(&v, cell, sizeof v);
  return v;
}

inline bool NotFinite(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & 0x7ff0000000000000u) == 0x7ff0000000000000u;
}

// The handlers by code and check, the end handler last; Run without a start
// sets it (once, before the first program is laid out).
const void* const* g_handlers = nullptr;

// Where a run without steps starts: the end, with the value 0.
const double kZero = 0;
StepProgram::Step g_nothing;

}  // namespace

StepProgram::StepProgram() {
  [[maybe_unused]] static const bool ready = [] {
    Run(nullptr);
    g_nothing = Step{g_handlers[kEnd], &kZero};
    return true;
  }();
  start_ = &g_nothing;
}

// Each handler goes straight on to the next step's; cross-jumping would merge
// their tails into one shared jump.
[[gnu::optimize("no-crossjumping")]] double StepProgram::Run(const Step* s) {
#define NUMORA_HANDLERS(name) &&name##_plain, &&name##_restart, &&name##_raise, &&name##_return
  static const void* const handlers[] = {NUMORA_HANDLERS(negate),
                                         NUMORA_HANDLERS(add),
                                         NUMORA_HANDLERS(subtract),
                                         NUMORA_HANDLERS(multiply),
                                         NUMORA_HANDLERS(divide),
                                         NUMORA_HANDLERS(square),
                                         NUMORA_HANDLERS(cube),
                                         NUMORA_HANDLERS(fourth),
                                         NUMORA_HANDLERS(library),
                                         NUMORA_HANDLERS(routine),
                                         &&end};
#undef NUMORA_HANDLERS
  static_assert(sizeof handlers / sizeof handlers[0] == kEnd + 1);
  if (!s) [[unlikely]] {
    g_handlers = handlers;
    return 0;
  }

#define NUMORA_NEXT goto*(++s)->handler
// Each body leaves the step's result, as stored to its cell, in r.
#define NUMORA_STEP(name, ...)       \
  name##_plain : {                   \
    __VA_ARGS__;                     \
    NUMORA_NEXT;                     \
  }                                  \
  name##_restart : {                 \
    __VA_ARGS__;                     \
    if (NotFinite(r)) [[unlikely]] { \
      s = s->restart;                \
      goto * s->handler;             \
    }                                \
    NUMORA_NEXT;                     \
  }                                  \
  name##_raise : {                   \
    __VA_ARGS__;                     \
    if (NotFinite(r)) [[unlikely]]   \
      RaiseIfFaulted(*s->operation); \
    NUMORA_NEXT;                     \
  }                                  \
  name##_return : {                  \
    __VA_ARGS__;                     \
    if (NotFinite(r)) [[unlikely]] { \
      s = s->restart;                \
      goto * s->handler;             \
    }                                \
    return r;                        \
  }
#define NUMORA_X87(value)                          \
  *s->result = static_cast<double>(value);         \
  [[maybe_unused]] const double r = Stored(s->result)

  goto * s->handler;
  NUMORA_STEP(negate, const double r = -*s->first; *s->result = r)
  NUMORA_STEP(add, NUMORA_X87(static_cast<Ld>(*s->first) + *s->second))
  NUMORA_STEP(subtract, NUMORA_X87(static_cast<Ld>(*s->first) - *s->second))
  NUMORA_STEP(multiply, NUMORA_X87(static_cast<Ld>(*s->first) * *s->second))
  NUMORA_STEP(divide, NUMORA_X87(static_cast<Ld>(*s->first) / *s->second))
  NUMORA_STEP(square, const Ld x = *s->first; NUMORA_X87(x * x))
  NUMORA_STEP(cube, const Ld x = *s->first; NUMORA_X87(x * (x * x)))
  NUMORA_STEP(fourth, const Ld x = *s->first; const Ld q = x * x; NUMORA_X87(q * q))
  NUMORA_STEP(library, const double r = s->library(*s->first); *s->result = r)
  NUMORA_STEP(routine, [[maybe_unused]] const double r = s->operation->routine(*s->operation))
#undef NUMORA_X87
#undef NUMORA_STEP
#undef NUMORA_NEXT
end:
  return *s->first;
}

void StepProgram::Clear() {
  checked_.clear();
  quick_.clear();
  start_ = &g_nothing;
}

void StepProgram::Build(const std::vector<Operation>& steps, const double* value) {
  Clear();
  const void* const* const handlers = g_handlers;
  const std::size_t n = steps.size();
  std::vector<Code> codes(n);
  std::vector<bool> passed_on(n, false);  // the result's only reader passes a non-finite one on
  std::unordered_map<const double*, std::size_t> producer;
  bool effects = false;
  for (std::size_t k = 0; k < n; ++k) {
    const Operation& op = steps[k];
    codes[k] = CodeOf(op);
    if (codes[k] == kRoutine && HasEffectsOfItsOwn(op.routine)) effects = true;
    for (const bool second : {false, true}) {
      const double* operand = second ? op.second : op.first;
      if (!operand) continue;
      if (auto it = producer.find(operand); it != producer.end())
        passed_on[it->second] = PassesOnNonFinite(codes[k], second);
    }
    producer[op.result] = k;
  }

  auto step = [&](std::size_t k, Check check) {
    const Operation& op = steps[k];
    Step s{handlers[static_cast<int>(codes[k]) * kChecks + static_cast<int>(check)],
           op.first,
           op.second,
           op.result,
           nullptr,
           &op};
    if (codes[k] == kLibrary) s.library = LibraryFunctionOf(op.routine);
    return s;
  };
  checked_.reserve(n + 1);
  for (std::size_t k = 0; k < n; ++k) checked_.push_back(step(k, kRaise));
  checked_.push_back(Step{handlers[kEnd], value});
  start_ = checked_.data();
  if (effects) return;
  quick_.reserve(n + 1);
  for (std::size_t k = 0; k < n; ++k) {
    const bool last = k + 1 == n && steps[k].result == value;
    quick_.push_back(step(k, last ? kReturn : passed_on[k] ? kPlain : kRestart));
    quick_.back().restart = checked_.data();
  }
  quick_.push_back(Step{handlers[kEnd], value});
  start_ = quick_.data();
}

}  // namespace numora
