// The evaluation loop: one function's bytecode run over the thread's value
// stack, script calls included. Built twice (see evaluation_loop.h): as it
// stands, and with TAVRIX_FUSED_LOOP defined and fma enabled, where the
// quick integer powers of the exponents scripts use most run inline.
#include "outside/engine/kernel/evaluation_loop.h"

#include <cmath>
#include <cstdint>

#include "outside/engine/abi.h"
#include "outside/engine/kernel/engine_state.h"
#include "outside/engine/kernel/integer_power.h"
#include "outside/engine/kernel/run_error.h"

#if defined(TAVRIX_FUSED_LOOP)
#include "outside/engine/kernel/integer_power_kernels.h"
// Names the namespace around Run, so that the two builds of this source can be linked into one
// program without their functions clashing.
#define TAVRIX_LOOP_BUILD fused
#else
#define TAVRIX_LOOP_BUILD baseline
#endif

namespace tavrix {
namespace {

// x^n for the power instructions: pc->f1 is the exponent's own function. In
// the fused build the exponents 3 to 8 run inline, falling back on std::pow
// itself where the quick path cannot answer (not on pc->f1, which would try
// that path again).
[[gnu::always_inline]] inline double PowerOf(const Ins* pc, double x) {
#if defined(TAVRIX_FUSED_LOOP)
  switch (pc->n) {
    case 3:
      return QuickPowerOr<3>(x);
    case 4:
      return QuickPowerOr<4>(x);
    case 5:
      return QuickPowerOr<5>(x);
    case 6:
      return QuickPowerOr<6>(x);
    case 7:
      return QuickPowerOr<7>(x);
    case 8:
      return QuickPowerOr<8>(x);
    default:
      break;
  }
#endif
  return pc->f1(x);
}

}  // namespace

namespace TAVRIX_LOOP_BUILD {

// Returns the value of f, or 0 when an error is pending at entry or stops the run, so 0 alone does
// not tell success from failure. The parameters are used in place: a script's store to a parameter
// writes into the array at params.
double Run(ThreadStack& ts, Function* f, double* params, bool may_collect) noexcept {
  if (RunErrorPending()) return 0;
  // The run owns the stack from here up. A run started from inside an external function finds
  // ts.top raised above the outer run's values and so begins beyond them.
  double* const base = ts.top;
  // Room for the whole frame is checked once at entry, because the pushes in the handlers have no
  // check of their own.
  if (base + f->local_count + f->max_stack + 2 > ts.end) {
    SetRunError(1, u"Tavrix::recursion", 1);
    return 0;
  }
  // Frames already on the thread belong to outer runs. op_return ends this run when the count is
  // back at this number, and unwind drops no frame below it.
  const size_t first_frame = ts.frames.size();
  ++ts.active;
  // Stays null when the caller forbids collection or there is no object store, which turns off the
  // collection test in op_loop_back.
  const uint64_t* created = nullptr;
  if (may_collect && State().store) created = State().store->created;

  Function* fn = f;
  Module* module = f->module;
  double* P = params;
  double* L = base;
  // The slots still hold whatever earlier frames left there, so locals have to be cleared on each
  // entry.
  for (int32_t i = 0; i < fn->local_count; ++i) L[i] = 0;
  // The top of the value stack is held in `tos`; the values below it are in
  // memory, the last of them at sp[-1]. A frame's stack starts one slot above
  // its locals, so that pushing onto an empty stack (storing the meaningless
  // tos at sp[0]) never touches a local. Where the whole stack must be in
  // memory (calls, objects, collection) tos is first stored at sp[0].
  double* sp = L + fn->local_count;
  // Example with s the starting sp: pushing 2 stores the meaningless tos at s[0], pushing 3 stores
  // 2 at s[1] and leaves sp at s + 2 with tos 3. An addition then takes a = sp[-1] = 2 and b = tos
  // = 3, leaving tos 5 and sp at s + 1.
  double tos = 0;
  const Ins* code = fn->code.data();  // the running function's code, for jumps
  const Ins* pc = code;
  double value = 0;

  // Entry i is the handler of the Op whose value is i, so this list must follow the order of the
  // enum. The assertion below compares only the number of entries; two swapped ones would pass it
  // and run each other's code.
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
// Jumps straight to the handler through the table, using the GNU labels-as-values extension. There
// is no central loop: each handler ends in its own dispatch, so a handler that lacks one would run
// on into the next.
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

  // From here on control leaves the function only through op_return or unwind.
  DISPATCH();

// Each push follows this pattern: the old top goes to memory and the new value lives in tos alone.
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
// A store leaves its value in tos, so an assignment can itself be used as a value; dropping it
// takes a separate op_pop.
op_store_param:
  P[pc->a] = tos;
  NEXT();
op_store_local:
  L[pc->a] = tos;
  NEXT();
op_store_abs:
  *pc->p = tos;
  NEXT();
// Pushes the variable's value after the step, not before: with 4 in the variable and a step of 1,
// both the variable and tos become 5.
op_inc_param:
  *sp++ = tos;
  tos = (P[pc->a] += pc->d);
  NEXT();
op_inc_local:
  *sp++ = tos;
  tos = (L[pc->a] += pc->d);
  NEXT();
// The step is taken from the integer a here, not from d as in the two forms above, while p gives
// the variable's address.
op_inc_abs:
  *sp++ = tos;
  tos = (*pc->p += pc->a);
  NEXT();
// The drop forms change the variable and leave the stack alone, which saves a push and the pop
// that would follow it.
op_inc_param_drop:
  P[pc->a] += pc->d;
  NEXT();
op_inc_local_drop:
  L[pc->a] += pc->d;
  NEXT();
op_inc_abs_drop:
  *pc->p += pc->a;
  NEXT();
// Popping the last value loads the meaningless one stored by the first push, which is why that
// slot has to exist.
op_pop:
  tos = *--sp;
  NEXT();
// The second argument is the operation's number for ObjectOperator: 4 add, 5 subtract, 6 multiply,
// 7 divide, 8 power. When the callback takes the operation, its result is read from the left
// operand's slot; when it declines, the plain arithmetic below is done after all.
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
  // A square is one multiplication, but b is still set to 2 so that an object operand reaches the
  // callback as an ordinary power with its exponent.
  double a = tos, b = 2.0;
  ARITH_TOP(a * a, 8, MaybeHandle(a))
}
// With a constant right operand the result replaces the top, so sp does not move. Only the top is
// tested for being an object.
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
  // The callback wants the exponent as a double, while PowerOf reads the integer and the
  // exponent's function from the instruction itself.
  double a = tos, b = pc->n;
  ARITH_TOP(PowerOf(pc, a), 8, MaybeHandle(a))
}
// Here the constant is the left operand, which matters for subtraction, division and objects:
// constant 10 with top 4 gives 10 - 4 = 6.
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
  POWER_VAR(PowerOf(pc, a), P[pc->a], pc->n)
op_pow_int_local:
  POWER_VAR(PowerOf(pc, a), L[pc->a], pc->n)
op_pow_int_abs:
  // Calls IntegerPower with the exponent instead of PowerOf, so this form does not read pc->f1;
  // its p is the variable's address.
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
  K_MUL_POWER(PowerOf(pc, a), P[pc->a], pc->n)
op_k_mul_pow_int_local:
  K_MUL_POWER(PowerOf(pc, a), L[pc->a], pc->n)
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
  SUM_K_MUL_POWER(PowerOf(pc, a), P[pc->a], tos + t, op_k_mul_pow_int_param)
op_add_k_mul_pow_int_local:
  SUM_K_MUL_POWER(PowerOf(pc, a), L[pc->a], tos + t, op_k_mul_pow_int_local)
op_sub_k_mul_square_param:
  SUM_K_MUL_POWER(a * a, P[pc->a], tos - t, op_k_mul_square_param)
op_sub_k_mul_square_local:
  SUM_K_MUL_POWER(a * a, L[pc->a], tos - t, op_k_mul_square_local)
op_sub_k_mul_pow_int_param:
  SUM_K_MUL_POWER(PowerOf(pc, a), P[pc->a], tos - t, op_k_mul_pow_int_param)
op_sub_k_mul_pow_int_local:
  SUM_K_MUL_POWER(PowerOf(pc, a), L[pc->a], tos - t, op_k_mul_pow_int_local)
op_data:
  NEXT();
op_neg:
  tos = -tos;
  NEXT();
op_not:
  // NaN does not equal 0 and so counts as true: op_not gives 0 for it and op_bool gives 1.
  // Negative zero counts as false.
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
// Comparisons have no route to the object callback; both operands are compared as doubles. With a
// NaN on either side all of them give 0 except op_ne, which gives 1.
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
  // Jump targets are indices from the start of the running function's code, not distances from
  // this instruction.
  pc = code + pc->a;
  DISPATCH();
op_jump_if_zero : {
  // The condition is popped whether or not the jump is taken, so the depth is the same on both
  // paths.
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
// Both operands are popped on either path: with 9 and 3 in memory and 5 in tos, a is 3, b is 5 and
// the new top is 9. The jump is taken when the comparison fails, so a NaN operand jumps in
// op_jump_unless_lt. Replacing that by a jump on >= would change this.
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
  // A zero left side settles the result, and the jump skips the right side with 0 as the value.
  // The assignment turns a negative zero into a plain one. Otherwise the left side is dropped and
  // the right side is evaluated in its place.
  if (tos == 0) {
    tos = 0;
    pc = code + pc->a;
    DISPATCH();
  }
  tos = *--sp;
  NEXT();
op_or_jump:
  // The mirror image: a nonzero left side is the answer, reduced to 1, so a left side of 5 jumps
  // with 1 on the stack.
  if (tos != 0) {
    tos = 1;
    pc = code + pc->a;
    DISPATCH();
  }
  tos = *--sp;
  NEXT();
op_loop_back:
  // Plain arithmetic, op_call1, op_call2 and the print instructions do not look for an error, so
  // this test is what stops a loop made of them once one is pending.
  if (__builtin_expect(RunErrorPending(), 0)) goto unwind;
  // The count is read through the pointer on each pass, because the store goes on changing it. The
  // top is written to memory first, so that the collector is given the end of a complete stack.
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
  // The arguments become the callee's parameters where they lie, without a copy. With two of them
  // args is sp - 1, so args[0] is sp[-1] and args[1] is the top just stored.
  double* args = top - pc->a;
  // The depth limit counts only this run's frames, while the stack limit is the thread's. Both are
  // tested before a frame is pushed or any local is written.
  if (ts.frames.size() - first_frame >= kMaxFrames ||
      top + callee->local_count + callee->max_stack + 2 > ts.end) {
    SetRunError(1, u"Tavrix::recursion", 1);
    goto unwind;
  }
  // Execution resumes after the call instruction. The result slot is the one just below the
  // arguments, so the code must have reserved a stack entry there before pushing them; it is
  // needed even with no arguments, where the slot is sp itself.
  PushFrame(ts, {pc + 1, fn, P, L, args - 1});
  fn = callee;
  code = fn->code.data();
  P = args;
  // The callee's locals begin right above its arguments, which keeps the arguments intact for the
  // copy-out instructions after the return.
  L = top;
  for (int32_t i = 0; i < fn->local_count; ++i) L[i] = 0;
  sp = L + fn->local_count;
  pc = code;
  DISPATCH();
}
op_call_ext : {
  const RegisteredFunction& rf = State().registry.Function(pc->a);
  *sp = tos;
  // pc->i is the number of arguments, and xx points to the first. The function is given the index
  // of the last one: with three arguments xx is sp - 2 and it receives 2.
  double* xx = sp + 1 - pc->i;
  // A registered name without an entry point is reported as an error under that name.
  if (!rf.entry) {
    SetRunError(1, rf.name, -1);
    goto unwind;
  }
  // Raises the thread's top above the live values, so that a run started by the external function
  // cannot overwrite them. It goes back to base right after the call, and reentry is counted up
  // only while the function is running.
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
// The argument's index is in a here, since p is the target's address.
op_copy_out_abs:
  *pc->p = sp[pc->a + 1];
  NEXT();
op_index_get : {
  *sp = tos;
  // The object lies below its pc->a subscripts: with two of them xx is sp - 2, xx[0] the object,
  // xx[1] and xx[2] the subscripts.
  double* xx = sp - pc->a;
  if (!IsObject(xx[0])) {
    SetRunError(1, u"Tavrix::[]", 1);
    goto unwind;
  }
  double r = 0;
  // The top is raised for the callback for the same reason as in op_call_ext.
  ts.top = sp + 2;
  bool ok = CallTypeCallback(0, pc->a, xx, 33, r, module);
  ts.top = base;
  if (!ok || RunErrorPending()) goto unwind;
  tos = r;
  // Drops the object and its subscripts together; the result in tos takes the object's place.
  sp = xx;
  NEXT();
}
op_index_set : {
  *sp = tos;
  // One value more than in op_index_get, as the assigned value lies on top: with one subscript
  // xx[0] is the object, xx[1] the subscript and xx[2] the value. That is also why the callback is
  // given pc->a + 1.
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
  // The callback's result, not the assigned value, becomes the value of the assignment.
  tos = r;
  sp = xx;
  NEXT();
}
// Printing a number consumes it, while op_print_str takes its string's number from the instruction
// and leaves the stack alone.
op_print_num:
  PrintNumber(tos);
  tos = *--sp;
  NEXT();
op_print_str:
  PrintString(module, pc->a);
  NEXT();
op_return:
  value = tos;
  // With none of this run's frames left, the outermost function has returned, and the thread's top
  // and active count go back to what they were at entry.
  if (ts.frames.size() == first_frame) {
    ts.top = base;
    --ts.active;
    return value;
  }
  {
    // A reference into the vector, so each field has to be read before pop_back.
    const Frame& fr = ts.frames.back();
    tos = value;
    // The callee's locals and operands are given up just by moving sp back to the result slot.
    sp = fr.result;
    fn = fr.fn;
    code = fn->code.data();
    P = fr.params;
    L = fr.locals;
    pc = fr.return_pc;
    ts.frames.pop_back();
  }
  DISPATCH();

// Every error raised after ts.active was counted up ends here. The early returns at the top come
// before that and have nothing to undo. Frames of outer runs stay, and those runs find the error
// through their own test after the external call.
unwind:
  DropFrames(ts, first_frame);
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

}  // namespace TAVRIX_LOOP_BUILD
}  // namespace tavrix
