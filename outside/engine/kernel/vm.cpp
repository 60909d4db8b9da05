#include "outside/engine/kernel/vm.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "outside/engine/kernel/engine_state.h"
#include "outside/engine/kernel/integer_power.h"
#include "outside/engine/kernel/run_error.h"
#include "platform/number_text.h"

namespace tavrix {
namespace {

constexpr size_t kStackDoubles = size_t{1} << 20;  // 8 MiB of values per script thread
constexpr size_t kMaxFrames = 100000;              // script call depth
constexpr int kMaxReentry = 64;                    // RealCal inside extension calls
constexpr uint64_t kCollectAfter = 4096;           // creations before a back-edge collects

struct Frame {
  const Ins* return_pc;
  Function* fn;
  double* params;
  double* locals;
  double* result;
};

struct FreeMemory {
  void operator()(double* p) const { std::free(p); }
};

struct ThreadStack {
  std::unique_ptr<double[], FreeMemory> memory;
  double* top = nullptr;  // first free value: a nested evaluation starts here
  double* end = nullptr;
  std::vector<Frame> frames;
  int reentry = 0;  // extension calls and type callbacks in progress
  int active = 0;   // evaluations in progress

  bool Ready() {
    if (memory) return true;
    memory.reset(static_cast<double*>(std::malloc(kStackDoubles * sizeof(double))));
    if (!memory) return false;
    top = memory.get();
    end = top + kStackDoubles;
    frames.reserve(1024);
    return true;
  }
};

thread_local ThreadStack t_stack;
// The same stack through a plain pointer, which needs no check that t_stack
// has been constructed: RealCal reaches its stack with one thread-local lookup.
thread_local ThreadStack* t_stack_at = nullptr;

ThreadStack& ThisThreadStack() {
  ThreadStack* s = t_stack_at;
  if (__builtin_expect(s == nullptr, 0)) t_stack_at = s = &t_stack;
  return *s;
}

// A positive subnormal: the only bit patterns an object handle can have.
inline bool MaybeHandle(double x) {
  uint64_t b = std::bit_cast<uint64_t>(x);
  return b - 1 < (uint64_t{1} << 52) - 1;
}

inline bool IsObject(double x) {
  const TvxObjectStore* store = State().store;
  if (!store || !MaybeHandle(x)) return false;
  int32_t base = 0;
  return store->type_of(std::bit_cast<uint64_t>(x), &base) != 0;
}

// Calls the type callback of the object xx[object_index] with `code`; the
// caller has moved the thread's stack top above xx. Returns false (with a
// run error) when that type has no callback.
bool CallTypeCallback(int32_t object_index, int32_t m, double* xx, int32_t code, double& result,
                      Module* module) {
  const TvxObjectStore* store = State().store;
  int32_t base = 0;
  int32_t type = store->type_of(std::bit_cast<uint64_t>(xx[object_index]), &base);
  TvxTypeCallback cb = store->callback_of(type);
  if (!cb) {
    SetRunError(1, u"Tavrix::operator", code);
    return false;
  }
  ++t_stack.reentry;
  cb(m, xx, module, &result, nullptr, code);
  --t_stack.reentry;
  return true;
}

// xx[0] op xx[1] when either is an object: the result goes to xx[0].
// False when neither is an object (plain arithmetic applies).
bool ObjectOperator(double* xx, int32_t code, Module* module, ThreadStack& ts) {
  int32_t which = IsObject(xx[0]) ? 0 : (IsObject(xx[1]) ? 1 : -1);
  if (which < 0) return false;
  double* saved = ts.top;
  ts.top = xx + 2;
  double result = 0;
  if (!CallTypeCallback(which, 1, xx, code, result, module)) result = 0;
  ts.top = saved;
  xx[0] = result;
  return true;
}

std::u16string ToUtf16(const char* s) {
  std::u16string out;
  for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
  return out;
}

// Numbers print as the result pane shows them (15 significant digits).
void PrintNumber(double x) { Output(ToUtf16(numora::GeneralText(x).c_str())); }

void MarkRange(const TvxObjectStore* store, const double* from, const double* to) {
  for (const double* p = from; p < to; ++p)
    if (MaybeHandle(*p)) store->mark(std::bit_cast<uint64_t>(*p));
}

void MarkModule(const TvxObjectStore* store, const Module& m) {
  MarkRange(store, m.commons.get(), m.commons.get() + m.common_count);
  auto mark_function = [&](const Function& f) {
    MarkRange(store, f.statics.get(), f.statics.get() + f.static_count);
    MarkRange(store, f.param_vector.data(), f.param_vector.data() + f.param_vector.size());
  };
  for (const auto& f : m.functions) mark_function(*f);
  for (const auto& f : m.expressions) mark_function(*f);
}

}  // namespace

void Output(const std::u16string& text) {
  auto sink = reinterpret_cast<TvxMessageSink>(State().registry.SearchKey("QnMessage", 9, TVX_KEY_SINK));
  if (sink) sink(text.c_str());
}

bool ShowObject(double value, Module* module) {
  if (!IsObject(value)) return false;
  const TvxObjectStore* store = State().store;
  int32_t base = 0;
  if (!store->callback_of(store->type_of(std::bit_cast<uint64_t>(value), &base))) return false;
  double xx[1] = {value};
  double result = value;
  CallTypeCallback(0, 0, xx, 31, result, module);
  return true;
}

void CollectObjects(const double* stack_top) noexcept {
  EngineState& s = State();
  const TvxObjectStore* store = s.store;
  if (!store) return;
  store->mark_begin();
  if (stack_top && t_stack.memory) MarkRange(store, t_stack.memory.get(), stack_top);
  if (s.live) MarkModule(store, *s.live);
  for (const auto& m : s.retired) MarkModule(store, *m);
  for (const auto& m : s.standalone) MarkModule(store, *m);
  store->sweep();
}

namespace {
double Run(ThreadStack& ts, Function* f, double* params, bool may_collect) noexcept;
}  // namespace

double CallFromExtension(Function* f, double* params) noexcept {
  if (!f || !params || RunErrorPending()) return 0;
  ThreadStack& ts = ThisThreadStack();
  if (ts.reentry >= kMaxReentry) {
    SetRunError(1, u"Tavrix::RealCal", 2);
    return 0;
  }
  return Run(ts, f, params, false);
}

bool ThreadIdle() noexcept { return t_stack.active == 0 && t_stack.reentry == 0; }

double Execute(Function* f, double* params, bool may_collect) noexcept {
  return Run(t_stack, f, params, may_collect);
}

namespace {

double Run(ThreadStack& ts, Function* f, double* params, bool may_collect) noexcept {
  if (__builtin_expect(!ts.memory, 0) && !ts.Ready()) {
    SetRunError(1, u"Tavrix::memory", 1);
    return 0;
  }
  if (RunErrorPending()) return 0;
  double* const base = ts.top;
  if (base + f->local_count + f->max_stack + 2 > ts.end) {
    SetRunError(1, u"Tavrix::recursion", 1);
    return 0;
  }
  const size_t first_frame = ts.frames.size();
  ++ts.active;
  const uint64_t* created = nullptr;
  if (may_collect && State().store) created = State().store->created;

  Function* fn = f;
  Module* module = f->module;
  double* P = params;
  double* L = base;
  for (int32_t i = 0; i < fn->local_count; ++i) L[i] = 0;
  // The top of the value stack is held in `tos`; the values below it are in
  // memory, the last of them at sp[-1]. A frame's stack starts one slot above
  // its locals, so that pushing onto an empty stack (storing the meaningless
  // tos at sp[0]) never touches a local. Where the whole stack must be in
  // memory (calls, objects, collection) tos is first stored at sp[0].
  double* sp = L + fn->local_count;
  double tos = 0;
  const Ins* code = fn->code.data();  // the running function's code, for jumps
  const Ins* pc = code;
  double value = 0;

  static const void* const kLabels[] = {&&op_const,
                                        &&op_load_param,
                                        &&op_load_local,
                                        &&op_load_abs,
                                        &&op_store_param,
                                        &&op_store_local,
                                        &&op_store_abs,
                                        &&op_inc_param,
                                        &&op_inc_local,
                                        &&op_inc_abs,
                                        &&op_inc_param_drop,
                                        &&op_inc_local_drop,
                                        &&op_inc_abs_drop,
                                        &&op_pop,
                                        &&op_add,
                                        &&op_sub,
                                        &&op_mul,
                                        &&op_div,
                                        &&op_pow,
                                        &&op_square,
                                        &&op_add_k,
                                        &&op_sub_k,
                                        &&op_mul_k,
                                        &&op_div_k,
                                        &&op_pow_k,
                                        &&op_pow_int,
                                        &&op_k_add,
                                        &&op_k_sub,
                                        &&op_k_mul,
                                        &&op_k_div,
                                        &&op_add_param,
                                        &&op_add_local,
                                        &&op_add_abs,
                                        &&op_sub_param,
                                        &&op_sub_local,
                                        &&op_sub_abs,
                                        &&op_mul_param,
                                        &&op_mul_local,
                                        &&op_mul_abs,
                                        &&op_div_param,
                                        &&op_div_local,
                                        &&op_div_abs,
                                        &&op_square_param,
                                        &&op_square_local,
                                        &&op_square_abs,
                                        &&op_pow_int_param,
                                        &&op_pow_int_local,
                                        &&op_pow_int_abs,
                                        &&op_k_mul_square_param,
                                        &&op_k_mul_square_local,
                                        &&op_k_mul_pow_int_param,
                                        &&op_k_mul_pow_int_local,
                                        &&op_add_k_mul_square_param,
                                        &&op_add_k_mul_square_local,
                                        &&op_add_k_mul_pow_int_param,
                                        &&op_add_k_mul_pow_int_local,
                                        &&op_sub_k_mul_square_param,
                                        &&op_sub_k_mul_square_local,
                                        &&op_sub_k_mul_pow_int_param,
                                        &&op_sub_k_mul_pow_int_local,
                                        &&op_data,
                                        &&op_neg,
                                        &&op_not,
                                        &&op_bool,
                                        &&op_eq,
                                        &&op_ne,
                                        &&op_lt,
                                        &&op_gt,
                                        &&op_le,
                                        &&op_ge,
                                        &&op_jump,
                                        &&op_jump_if_zero,
                                        &&op_jump_if_not_zero,
                                        &&op_jump_unless_eq,
                                        &&op_jump_unless_ne,
                                        &&op_jump_unless_lt,
                                        &&op_jump_unless_gt,
                                        &&op_jump_unless_le,
                                        &&op_jump_unless_ge,
                                        &&op_jump_unless_eq_k,
                                        &&op_jump_unless_ne_k,
                                        &&op_jump_unless_lt_k,
                                        &&op_jump_unless_gt_k,
                                        &&op_jump_unless_le_k,
                                        &&op_jump_unless_ge_k,
                                        &&op_and_jump,
                                        &&op_or_jump,
                                        &&op_loop_back,
                                        &&op_call1,
                                        &&op_call2,
                                        &&op_call_script,
                                        &&op_call_ext,
                                        &&op_copy_out_param,
                                        &&op_copy_out_local,
                                        &&op_copy_out_abs,
                                        &&op_index_get,
                                        &&op_index_set,
                                        &&op_print_num,
                                        &&op_print_str,
                                        &&op_return};
  static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == static_cast<size_t>(Op::kReturn) + 1);
#define DISPATCH() goto* kLabels[static_cast<int>(pc->op)]
#define NEXT()  \
  do {          \
    ++pc;       \
    DISPATCH(); \
  } while (0)

  // Binary arithmetic: an operand that may be an object goes the slow way
  // (the callback gets both in memory, in their order: xx = sp - 1).
#define ARITH(expr, code)                                                                           \
  {                                                                                                 \
    double a = sp[-1], b = tos;                                                                     \
    if (__builtin_expect(static_cast<int>(MaybeHandle(a)) | static_cast<int>(MaybeHandle(b)), 0)) { \
      sp[0] = b;                                                                                    \
      if (ObjectOperator(sp - 1, code, module, ts)) {                                               \
        tos = *--sp;                                                                                \
        if (RunErrorPending()) goto unwind;                                                         \
        NEXT();                                                                                     \
      }                                                                                             \
    }                                                                                               \
    tos = (expr);                                                                                   \
    --sp;                                                                                           \
    NEXT();                                                                                         \
  }

  // An operation on the top alone with the operands a and b, a or b being the
  // top; an object goes to the callback with xx = sp.
#define ARITH_TOP(expr, code, may_be_object)      \
  {                                               \
    if (__builtin_expect(may_be_object, 0)) {     \
      sp[0] = a;                                  \
      sp[1] = b;                                  \
      if (ObjectOperator(sp, code, module, ts)) { \
        tos = sp[0];                              \
        if (RunErrorPending()) goto unwind;       \
        NEXT();                                   \
      }                                           \
    }                                             \
    tos = (expr);                                 \
    NEXT();                                       \
  }

  // The top with the constant right operand d.
#define ARITH_K(expr, code)               \
  {                                       \
    double a = tos, b = pc->d;            \
    ARITH_TOP(expr, code, MaybeHandle(a)) \
  }

  // The constant left operand d with the top (d is never an object).
#define ARITH_KX(expr, code)              \
  {                                       \
    double a = pc->d, b = tos;            \
    ARITH_TOP(expr, code, MaybeHandle(b)) \
  }

  // The top with the variable `var` as the right operand.
#define ARITH_VAR(expr, code, var)                                                             \
  {                                                                                            \
    double a = tos, b = (var);                                                                 \
    ARITH_TOP(expr, code, static_cast<int>(MaybeHandle(a)) | static_cast<int>(MaybeHandle(b))) \
  }

  // Pushes the variable `var` to the power `exponent` (a double) with `expr`.
#define POWER_VAR(expr, var, exponent) \
  {                                    \
    *sp++ = tos;                       \
    double a = (var), b = (exponent);  \
    ARITH_TOP(expr, 8, MaybeHandle(a)) \
  }

  DISPATCH();

op_const:
  *sp++ = tos;
  tos = pc->d;
  NEXT();
op_load_param:
  *sp++ = tos;
  tos = P[pc->a];
  NEXT();
op_load_local:
  *sp++ = tos;
  tos = L[pc->a];
  NEXT();
op_load_abs:
  *sp++ = tos;
  tos = *pc->p;
  NEXT();
op_store_param:
  P[pc->a] = tos;
  NEXT();
op_store_local:
  L[pc->a] = tos;
  NEXT();
op_store_abs:
  *pc->p = tos;
  NEXT();
op_inc_param:
  *sp++ = tos;
  tos = (P[pc->a] += pc->d);
  NEXT();
op_inc_local:
  *sp++ = tos;
  tos = (L[pc->a] += pc->d);
  NEXT();
op_inc_abs:
  *sp++ = tos;
  tos = (*pc->p += pc->a);
  NEXT();
op_inc_param_drop:
  P[pc->a] += pc->d;
  NEXT();
op_inc_local_drop:
  L[pc->a] += pc->d;
  NEXT();
op_inc_abs_drop:
  *pc->p += pc->a;
  NEXT();
op_pop:
  tos = *--sp;
  NEXT();
op_add:
  ARITH(a + b, 4)
op_sub:
  ARITH(a - b, 5)
op_mul:
  ARITH(a * b, 6)
op_div:
  ARITH(a / b, 7)
op_pow:
  ARITH(std::pow(a, b), 8)
op_square : {
  double a = tos, b = 2.0;
  ARITH_TOP(a * a, 8, MaybeHandle(a))
}
op_add_k:
  ARITH_K(a + b, 4)
op_sub_k:
  ARITH_K(a - b, 5)
op_mul_k:
  ARITH_K(a * b, 6)
op_div_k:
  ARITH_K(a / b, 7)
op_pow_k:
  ARITH_K(std::pow(a, b), 8)
op_pow_int : {
  double a = tos, b = pc->n;
  ARITH_TOP(pc->f1(a), 8, MaybeHandle(a))
}
op_k_add:
  ARITH_KX(a + b, 4)
op_k_sub:
  ARITH_KX(a - b, 5)
op_k_mul:
  ARITH_KX(a * b, 6)
op_k_div:
  ARITH_KX(a / b, 7)
op_add_param:
  ARITH_VAR(a + b, 4, P[pc->a])
op_add_local:
  ARITH_VAR(a + b, 4, L[pc->a])
op_add_abs:
  ARITH_VAR(a + b, 4, *pc->p)
op_sub_param:
  ARITH_VAR(a - b, 5, P[pc->a])
op_sub_local:
  ARITH_VAR(a - b, 5, L[pc->a])
op_sub_abs:
  ARITH_VAR(a - b, 5, *pc->p)
op_mul_param:
  ARITH_VAR(a * b, 6, P[pc->a])
op_mul_local:
  ARITH_VAR(a * b, 6, L[pc->a])
op_mul_abs:
  ARITH_VAR(a * b, 6, *pc->p)
op_div_param:
  ARITH_VAR(a / b, 7, P[pc->a])
op_div_local:
  ARITH_VAR(a / b, 7, L[pc->a])
op_div_abs:
  ARITH_VAR(a / b, 7, *pc->p)
op_square_param:
  POWER_VAR(a * a, P[pc->a], 2.0)
op_square_local:
  POWER_VAR(a * a, L[pc->a], 2.0)
op_square_abs:
  POWER_VAR(a * a, *pc->p, 2.0)
op_pow_int_param:
  POWER_VAR(pc->f1(a), P[pc->a], pc->n)
op_pow_int_local:
  POWER_VAR(pc->f1(a), L[pc->a], pc->n)
op_pow_int_abs:
  POWER_VAR(IntegerPower(a, pc->n), *pc->p, pc->n)
  // Pushes k * var^exponent, k = pc[1].d (never an object), as the two
  // operations it stands for: the power, then the product.
#define K_MUL_POWER(expr, var, exponent)       \
  {                                            \
    *sp++ = tos;                               \
    double a = (var), r;                       \
    if (__builtin_expect(MaybeHandle(a), 0)) { \
      sp[0] = a;                               \
      sp[1] = (exponent);                      \
      if (ObjectOperator(sp, 8, module, ts)) { \
        if (RunErrorPending()) goto unwind;    \
        r = sp[0];                             \
      } else {                                 \
        r = (expr);                            \
      }                                        \
    } else {                                   \
      r = (expr);                              \
    }                                          \
    const double k = pc[1].d;                  \
    ++pc;                                      \
    if (__builtin_expect(MaybeHandle(r), 0)) { \
      sp[0] = k;                               \
      sp[1] = r;                               \
      if (ObjectOperator(sp, 6, module, ts)) { \
        tos = sp[0];                           \
        if (RunErrorPending()) goto unwind;    \
        NEXT();                                \
      }                                        \
    }                                          \
    tos = k * r;                               \
    NEXT();                                    \
  }
op_k_mul_square_param:
  K_MUL_POWER(a * a, P[pc->a], 2.0)
op_k_mul_square_local:
  K_MUL_POWER(a * a, L[pc->a], 2.0)
op_k_mul_pow_int_param:
  K_MUL_POWER(pc->f1(a), P[pc->a], pc->n)
op_k_mul_pow_int_local:
  K_MUL_POWER(pc->f1(a), L[pc->a], pc->n)
  // top + k * var^exponent or top - k * var^exponent (the power, the
  // product, then the sum, as the three instructions it stands for). Where
  // an operand or a result may be an object the three run one by one from
  // `unfused`: the power and the product are pure, working them out again
  // there gives the same values.
#define SUM_K_MUL_POWER(expr, var, sum, unfused)                                  \
  {                                                                               \
    const double a = (var);                                                       \
    if (!MaybeHandle(a)) {                                                        \
      const double r = (expr);                                                    \
      const double t = pc[1].d * r;                                               \
      if (!(static_cast<int>(MaybeHandle(r)) | static_cast<int>(MaybeHandle(t)) | \
            static_cast<int>(MaybeHandle(tos)))) {                                \
        tos = (sum);                                                              \
        pc += 3;                                                                  \
        DISPATCH();                                                               \
      }                                                                           \
    }                                                                             \
    goto unfused;                                                                 \
  }
op_add_k_mul_square_param:
  SUM_K_MUL_POWER(a * a, P[pc->a], tos + t, op_k_mul_square_param)
op_add_k_mul_square_local:
  SUM_K_MUL_POWER(a * a, L[pc->a], tos + t, op_k_mul_square_local)
op_add_k_mul_pow_int_param:
  SUM_K_MUL_POWER(pc->f1(a), P[pc->a], tos + t, op_k_mul_pow_int_param)
op_add_k_mul_pow_int_local:
  SUM_K_MUL_POWER(pc->f1(a), L[pc->a], tos + t, op_k_mul_pow_int_local)
op_sub_k_mul_square_param:
  SUM_K_MUL_POWER(a * a, P[pc->a], tos - t, op_k_mul_square_param)
op_sub_k_mul_square_local:
  SUM_K_MUL_POWER(a * a, L[pc->a], tos - t, op_k_mul_square_local)
op_sub_k_mul_pow_int_param:
  SUM_K_MUL_POWER(pc->f1(a), P[pc->a], tos - t, op_k_mul_pow_int_param)
op_sub_k_mul_pow_int_local:
  SUM_K_MUL_POWER(pc->f1(a), L[pc->a], tos - t, op_k_mul_pow_int_local)
op_data:
  NEXT();
op_neg:
  tos = -tos;
  NEXT();
op_not:
  tos = tos == 0 ? 1.0 : 0.0;
  NEXT();
op_bool:
  tos = tos != 0 ? 1.0 : 0.0;
  NEXT();
#define COMPARE(cmp)           \
  {                            \
    double a = *--sp, b = tos; \
    tos = (cmp) ? 1.0 : 0.0;   \
    NEXT();                    \
  }
op_eq:
  COMPARE(a == b)
op_ne:
  COMPARE(a != b)
op_lt:
  COMPARE(a < b)
op_gt:
  COMPARE(a > b)
op_le:
  COMPARE(a <= b)
op_ge:
  COMPARE(a >= b)
op_jump:
  pc = code + pc->a;
  DISPATCH();
op_jump_if_zero : {
  double c = tos;
  tos = *--sp;
  if (c == 0) {
    pc = code + pc->a;
    DISPATCH();
  }
  NEXT();
}
op_jump_if_not_zero : {
  double c = tos;
  tos = *--sp;
  if (c != 0) {
    pc = code + pc->a;
    DISPATCH();
  }
  NEXT();
}
#define JUMP_UNLESS(cmp)        \
  {                             \
    double a = sp[-1], b = tos; \
    tos = sp[-2];               \
    sp -= 2;                    \
    if (!(cmp)) {               \
      pc = code + pc->a;        \
      DISPATCH();               \
    }                           \
    NEXT();                     \
  }
op_jump_unless_eq:
  JUMP_UNLESS(a == b)
op_jump_unless_ne:
  JUMP_UNLESS(a != b)
op_jump_unless_lt:
  JUMP_UNLESS(a < b)
op_jump_unless_gt:
  JUMP_UNLESS(a > b)
op_jump_unless_le:
  JUMP_UNLESS(a <= b)
op_jump_unless_ge:
  JUMP_UNLESS(a >= b)
#define JUMP_UNLESS_K(cmp)     \
  {                            \
    double a = tos, b = pc->d; \
    tos = *--sp;               \
    if (!(cmp)) {              \
      pc = code + pc->a;       \
      DISPATCH();              \
    }                          \
    NEXT();                    \
  }
op_jump_unless_eq_k:
  JUMP_UNLESS_K(a == b)
op_jump_unless_ne_k:
  JUMP_UNLESS_K(a != b)
op_jump_unless_lt_k:
  JUMP_UNLESS_K(a < b)
op_jump_unless_gt_k:
  JUMP_UNLESS_K(a > b)
op_jump_unless_le_k:
  JUMP_UNLESS_K(a <= b)
op_jump_unless_ge_k:
  JUMP_UNLESS_K(a >= b)
op_and_jump:
  if (tos == 0) {
    tos = 0;
    pc = code + pc->a;
    DISPATCH();
  }
  tos = *--sp;
  NEXT();
op_or_jump:
  if (tos != 0) {
    tos = 1;
    pc = code + pc->a;
    DISPATCH();
  }
  tos = *--sp;
  NEXT();
op_loop_back:
  if (__builtin_expect(RunErrorPending(), 0)) goto unwind;
  if (created && __builtin_expect(*created >= kCollectAfter, 0)) {
    *sp = tos;
    CollectObjects(sp + 1);
  }
  pc = code + pc->a;
  DISPATCH();
op_call1:
  tos = pc->f1(tos);
  NEXT();
op_call2:
  tos = pc->f2(sp[-1], tos);
  --sp;
  NEXT();
op_call_script : {
  if (__builtin_expect(RunErrorPending(), 0)) goto unwind;
  Function* callee = static_cast<Function*>(pc->v);
  *sp = tos;
  double* const top = sp + 1;  // just above the whole stack
  double* args = top - pc->a;
  if (ts.frames.size() - first_frame >= kMaxFrames ||
      top + callee->local_count + callee->max_stack + 2 > ts.end) {
    SetRunError(1, u"Tavrix::recursion", 1);
    goto unwind;
  }
  ts.frames.push_back({pc + 1, fn, P, L, args - 1});
  fn = callee;
  code = fn->code.data();
  P = args;
  L = top;
  for (int32_t i = 0; i < fn->local_count; ++i) L[i] = 0;
  sp = L + fn->local_count;
  pc = code;
  DISPATCH();
}
op_call_ext : {
  const RegisteredFunction& rf = State().registry.Function(pc->a);
  *sp = tos;
  double* xx = sp + 1 - pc->i;
  if (!rf.entry) {
    SetRunError(1, rf.name, -1);
    goto unwind;
  }
  ts.top = sp + 2;
  ++ts.reentry;
  double r = rf.entry(static_cast<int32_t>(pc->i) - 1, xx, module);
  --ts.reentry;
  ts.top = base;
  tos = r;
  sp = xx - 1;  // the result slot; the arguments stay above it for copy-out
  if (RunErrorPending()) goto unwind;
  NEXT();
}
// After a call sp is its result slot and argument j is at sp[1 + j].
op_copy_out_param:
  P[pc->a] = sp[pc->i + 1];
  NEXT();
op_copy_out_local:
  L[pc->a] = sp[pc->i + 1];
  NEXT();
op_copy_out_abs:
  *pc->p = sp[pc->a + 1];
  NEXT();
op_index_get : {
  *sp = tos;
  double* xx = sp - pc->a;
  if (!IsObject(xx[0])) {
    SetRunError(1, u"Tavrix::[]", 1);
    goto unwind;
  }
  double r = 0;
  ts.top = sp + 2;
  bool ok = CallTypeCallback(0, pc->a, xx, 33, r, module);
  ts.top = base;
  if (!ok || RunErrorPending()) goto unwind;
  tos = r;
  sp = xx;
  NEXT();
}
op_index_set : {
  *sp = tos;
  double* xx = sp - pc->a - 1;
  if (!IsObject(xx[0])) {
    SetRunError(1, u"Tavrix::[]", 2);
    goto unwind;
  }
  double r = 0;
  ts.top = sp + 2;
  bool ok = CallTypeCallback(0, pc->a + 1, xx, 32, r, module);
  ts.top = base;
  if (!ok || RunErrorPending()) goto unwind;
  tos = r;
  sp = xx;
  NEXT();
}
op_print_num:
  PrintNumber(tos);
  tos = *--sp;
  NEXT();
op_print_str:
  Output(module->strings.c_str() + pc->a);
  NEXT();
op_return:
  value = tos;
  if (ts.frames.size() == first_frame) {
    ts.top = base;
    --ts.active;
    return value;
  }
  {
    const Frame& fr = ts.frames.back();
    tos = value;
    sp = fr.result;
    fn = fr.fn;
    code = fn->code.data();
    P = fr.params;
    L = fr.locals;
    pc = fr.return_pc;
    ts.frames.pop_back();
  }
  DISPATCH();

unwind:
  ts.frames.resize(first_frame);
  ts.top = base;
  --ts.active;
  return 0;
#undef ARITH
#undef ARITH_TOP
#undef ARITH_K
#undef ARITH_KX
#undef COMPARE
#undef ARITH_VAR
#undef POWER_VAR
#undef K_MUL_POWER
#undef SUM_K_MUL_POWER
#undef JUMP_UNLESS
#undef JUMP_UNLESS_K
#undef NEXT
#undef DISPATCH
}

}  // namespace

}  // namespace tavrix
