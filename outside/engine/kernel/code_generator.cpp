/*
 * Turns the syntax tree of one function into instructions for a stack machine. Generate first maps
 * the function's variable names to places, then Gen walks the tree, with GenBinary, GenAssign,
 * GenCall and GenControl taking the larger cases. An expression leaves one value on the stack, and
 * depth_ follows this during generation to give the stack size the function needs. Several
 * instructions are chosen by adding an offset to the first of a family, so the order of the Op
 * enumerators matters here. Errors go to Throw with the range of source characters concerned.
 */
#include "outside/engine/kernel/code_generator.h"

#include <bit>
#include <utility>

#include "outside/engine/compile_error_codes.h"
#include "outside/engine/kernel/builtins.h"
#include "outside/engine/kernel/integer_power.h"

namespace tavrix {
namespace {

// The numeric values are used: EmitVar adds them to the first op of a family, so their order must
// match the order of the ops.
enum class VarKind : uint8_t { kParam, kLocal, kAbs };
// A parameter or local is found by `index`, with `address` null; a kAbs variable is found by
// `address`, with `index` 0.
struct VarRef {
  VarKind kind;
  int32_t index = 0;
  double* address = nullptr;
};

// The two lists hold positions of jumps already emitted, whose targets are filled in once the loop
// has been generated.
struct LoopLabels {
  int32_t depth;  // stack depth at the loop's level
  std::vector<size_t> breaks;
  std::vector<size_t> continues;
};

// A constant exponent the integer power handles.
bool IsQuickPower(double e) {
  // The range is tested before the cast, which so sees no huge value; NaN fails the range test,
  // and 2.5 fails the last one because it truncates to 2.
  return e >= kMinQuickPower && e <= kMaxQuickPower && e != 0 && e == static_cast<int>(e);
}

// Gen raises depth_ by exactly one and GenDiscarded leaves it unchanged; new cases must keep to
// this, or the stack size and the pops before a break come out wrong.
class CodeGen {
 public:
  CodeGen(Module& m, const Registry& r, const std::map<std::u16string, int32_t>& functions,
          const std::map<std::u16string, int32_t>& commons)
      : module_(m), registry_(r), functions_(functions), commons_(commons) {}

  // The four sections of `def` are parameters, locals, statics and commons. Without a definition
  // the scope stays empty, so a plain variable in the body is reported as unknown.
  void Generate(Function& f, const Definition* def, const Node& body) {
    f_ = &f;
    scope_.clear();
    if (def) {
      for (size_t i = 0; i < def->sections[0].size(); ++i)
        scope_[def->sections[0][i]] = {VarKind::kParam, static_cast<int32_t>(i), nullptr};
      for (size_t i = 0; i < def->sections[1].size(); ++i)
        scope_[def->sections[1][i]] = {VarKind::kLocal, static_cast<int32_t>(i), nullptr};
      // The address of each static goes into the instructions, so f.statics must have its final
      // size before this and must not move its elements later. The same holds for module_.commons
      // below.
      for (size_t i = 0; i < def->sections[2].size(); ++i)
        scope_[def->sections[2][i]] = {VarKind::kAbs, 0, &f.statics[i]};
      for (const auto& c : def->sections[3]) scope_[c] = {VarKind::kAbs, 0, &module_.commons[commons_.at(c)]};
    }
    depth_ = 0;
    max_depth_ = 0;
    Gen(body);
    Emit(Op::kReturn);
    // The margin matters: a postfix ++ pushes the new value above the old one without counting it
    // in depth_.
    f.max_stack = max_depth_ + 4;
  }

 private:
  // Returns a position rather than a reference, because a position stays good while the code
  // grows.
  size_t Emit(Op op, int32_t a = 0) {
    Ins ins;
    ins.op = op;
    ins.a = a;
    f_->code.push_back(ins);
    return f_->code.size() - 1;
  }
  size_t EmitConst(double d) {
    size_t at = Emit(Op::kConst);
    f_->code[at].d = d;
    Push();
    return at;
  }
  // Push and Pop emit nothing; they only record what the emitted instructions do to the stack.
  void Push(int n = 1) {
    depth_ += n;
    if (depth_ > max_depth_) max_depth_ = depth_;
  }
  void Pop(int n = 1) { depth_ -= n; }
  int32_t Here() const { return static_cast<int32_t>(f_->code.size()); }
  // Makes the jump at `at` land on the next instruction to be emitted.
  void Patch(size_t at) { f_->code[at].a = Here(); }

  VarRef Lookup(const Node& n) {
    auto it = scope_.find(n.name);
    if (it == scope_.end()) Throw(kCompileUnknownVariable, n.begin, n.end);
    return it->second;
  }

  // A local gives param_op + 1 with its index in `a`; a kAbs variable gives param_op + 2 with its
  // address in `p`. The depth is left to the caller, since some of these ops push and others do
  // not.
  void EmitVar(Op param_op, const VarRef& v) {
    // The three variants of each variable op are consecutive: param, local, abs.
    Op op = static_cast<Op>(static_cast<int>(param_op) + static_cast<int>(v.kind));
    size_t at = Emit(op, v.index);
    if (v.kind == VarKind::kAbs) f_->code[at].p = v.address;
  }

  // Assignment, ++ and --, and & arguments all call this, since each can change a parameter.
  void NoteWrite(const VarRef& v) {
    if (v.kind == VarKind::kParam) f_->modifies_params = true;
  }

  void Gen(const Node& n) {
    switch (n.kind) {
      case NodeKind::kNumber:
        EmitConst(n.number);
        return;
      case NodeKind::kString:
        EmitConst(n.string_index);
        return;
      case NodeKind::kVar: {
        if (n.name.find(u"::") != std::u16string::npos) {
          double d;
          int64_t i;
          // A real constant is looked for first, so it hides an integer one of the same name.
          if (registry_.FindRealConst(n.name, d)) {
            EmitConst(d);
          } else if (registry_.FindIntConst(n.name, i)) {
            EmitConst(static_cast<double>(i));
          } else {
            Throw(kCompileUnknownVariable, n.begin, n.end);
          }
          return;
        }
        EmitVar(Op::kLoadParam, Lookup(n));
        Push();
        return;
      }
      case NodeKind::kHandle: {
        auto it = functions_.find(n.name);
        if (it == functions_.end()) Throw(kCompileUnknownFunction, n.begin, n.end);
        // The function number becomes the bit pattern, not the value: number 3 gives the double
        // whose bits are 3, not 3.0.
        EmitConst(std::bit_cast<double>(static_cast<uint64_t>(static_cast<uint32_t>(it->second))));
        return;
      }
      case NodeKind::kRef:
        Throw(kCompileBadAddressOf, n.begin, n.end);
      case NodeKind::kPlus:
        Gen(*n.kids[0]);
        return;
      case NodeKind::kNeg:
        Gen(*n.kids[0]);
        Emit(Op::kNeg);
        return;
      case NodeKind::kNot:
        Gen(*n.kids[0]);
        Emit(Op::kNot);
        return;
      case NodeKind::kBinary:
        GenBinary(n);
        return;
      case NodeKind::kAnd:
      case NodeKind::kOr: {
        Gen(*n.kids[0]);
        size_t jump = Emit(n.kind == NodeKind::kAnd ? Op::kAndJump : Op::kOrJump);
        // Two paths meet after kBool. If the jump is taken, its own result stays on the stack; if
        // not, that value is gone and the second operand supplies the result. Pop counts the
        // second path, so both end at the same depth.
        Pop();
        Gen(*n.kids[1]);
        Emit(Op::kBool);
        Patch(jump);
        return;
      }
      case NodeKind::kAssign:
        GenAssign(n);
        return;
      case NodeKind::kIndex: {
        for (const auto& k : n.kids) Gen(*k);
        // kids[0] is the object and the rest are subscripts. For a[i, j] three values are pushed
        // and count is 2, so popping two leaves the element.
        int32_t count = static_cast<int32_t>(n.kids.size()) - 1;
        Emit(Op::kIndexGet, count);
        Pop(count);
        return;
      }
      case NodeKind::kPreInc:
      case NodeKind::kPreDec:
      case NodeKind::kPostInc:
      case NodeKind::kPostDec: {
        const Node& var = *n.kids[0];
        if (var.name.find(u"::") != std::u16string::npos) Throw(kCompileBadIncrement, n.begin, n.end);
        VarRef v = Lookup(var);
        NoteWrite(v);
        double step = (n.kind == NodeKind::kPreInc || n.kind == NodeKind::kPostInc) ? 1.0 : -1.0;
        bool post = n.kind == NodeKind::kPostInc || n.kind == NodeKind::kPostDec;
        // The old value is loaded before the increment. With x at 5, x++ loads 5, the increment
        // pushes 6, and kPop drops the 6.
        if (post) {
          EmitVar(Op::kLoadParam, v);
          Push();
        }
        EmitVar(Op::kIncParam, v);
        // A kAbs instruction already carries its address in `p`, so its step goes into `a`; the
        // others use `a` for the index and take the step in `d`.
        if (v.kind != VarKind::kAbs)
          f_->code.back().d = step;
        else
          f_->code.back().a = step > 0 ? 1 : -1;
        if (post)
          Emit(Op::kPop);
        else
          Push();
        return;
      }
      case NodeKind::kSeq:
        for (size_t i = 0; i < n.kids.size(); ++i) {
          GenDiscarded(*n.kids[i], i + 1 == n.kids.size());
        }
        return;
      case NodeKind::kCall:
        GenCall(n);
        return;
    }
  }

  // Generates a node whose value is dropped unless `keep`.
  void GenDiscarded(const Node& n, bool keep) {
    if (keep) {
      Gen(n);
      return;
    }
    bool inc = n.kind == NodeKind::kPostInc || n.kind == NodeKind::kPostDec || n.kind == NodeKind::kPreInc ||
               n.kind == NodeKind::kPreDec;
    if (inc) {  // x++ as a statement: the increment alone
      const Node& var = *n.kids[0];
      if (var.name.find(u"::") != std::u16string::npos) Throw(kCompileBadIncrement, n.begin, n.end);
      VarRef v = Lookup(var);
      NoteWrite(v);
      bool up = n.kind == NodeKind::kPostInc || n.kind == NodeKind::kPreInc;
      // This form leaves nothing on the stack, so no Push or Pop goes with it.
      EmitVar(Op::kIncParamDrop, v);
      if (v.kind != VarKind::kAbs)
        f_->code.back().d = up ? 1.0 : -1.0;
      else
        f_->code.back().a = up ? 1 : -1;
      return;
    }
    Gen(n);
    Emit(Op::kPop);
    Pop();
  }

  // A variable of this function (a qualified name is a library constant).
  static bool IsVariable(const Node& n) {
    return n.kind == NodeKind::kVar && n.name.find(u"::") == std::u16string::npos;
  }

  // A number that can never be an object's handle (a positive subnormal).
  static bool IsPlainNumber(const Node& n) {
    // A handle's generation is below 2^20, so its 64 bits are below 2^52 and fill only the
    // fraction of a double. Read as a number that is a positive subnormal, below 2^-1022. Zero
    // passes, as 0 is no live handle.
    return n.kind == NodeKind::kNumber && !(n.number > 0 && n.number < 0x1p-1022);
  }

  // The same operations in fewer instructions where an operand is a variable
  // or a number; the operands keep their order. False: nothing emitted.
  bool GenShortBinary(const Node& n) {
    const Node& l = *n.kids[0];
    const Node& r = *n.kids[1];
    // Used as an offset into two op families: three ops per operator for a variable on the right,
    // one per operator for a number on the left.
    int arith;  // + - * / in the order of their instructions
    switch (n.op) {
      case Tok::kPlus:
        arith = 0;
        break;
      case Tok::kMinus:
        arith = 1;
        break;
      case Tok::kStar:
        arith = 2;
        break;
      case Tok::kSlash:
        arith = 3;
        break;
      case Tok::kCaret: {
        // variable^2 and variable^n straight from the variable
        if (!IsVariable(l) || r.kind != NodeKind::kNumber) return false;
        const bool square = r.number == 2.0;
        if (!square && !IsQuickPower(r.number)) return false;
        EmitVar(square ? Op::kSquareParam : Op::kPowIntParam, Lookup(l));
        Ins& ins = f_->code.back();
        if (!square) {
          ins.n = static_cast<int16_t>(r.number);
          // The kAbs form holds the variable's address, so it gets the exponent in `n` but no
          // function pointer.
          if (ins.op != Op::kPowIntAbs) ins.f1 = IntegerPowerFunction(ins.n);
        }
        Push();
        return true;
      }
      default:
        return false;
    }
    if (IsVariable(r)) {  // top op variable, read when the left operand is done
      Gen(l);
      // For a division by a local the offset is 3 * 3 + 1 = 10 from kAddParam. The variable is
      // never pushed, so the depth stays as the left operand left it.
      EmitVar(static_cast<Op>(static_cast<int>(Op::kAddParam) + 3 * arith), Lookup(r));
      return true;
    }
    // Has to come before the next test, which would accept the same operands and use more
    // instructions.
    if (arith == 2 && IsPlainNumber(l) && GenNumberTimesPower(l.number, r)) return true;
    // Two numbers, as in 2 + 3, are left to GenBinary, which pushes the left one and uses the
    // constant form for the right.
    if (IsPlainNumber(l) && r.kind != NodeKind::kNumber) {  // number op top
      Gen(r);
      size_t at = Emit(static_cast<Op>(static_cast<int>(Op::kKAdd) + arith));
      f_->code[at].d = l.number;
      return true;
    }
    return false;
  }

  // k * v^2 and k * v^n for a parameter or local v in one instruction (k in
  // a data instruction after it). False: nothing emitted.
  bool GenNumberTimesPower(double k, const Node& power) {
    if (power.kind != NodeKind::kBinary || power.op != Tok::kCaret) return false;
    const Node& base = *power.kids[0];
    const Node& exponent = *power.kids[1];
    if (!IsVariable(base) || exponent.kind != NodeKind::kNumber) return false;
    const bool square = exponent.number == 2.0;
    if (!square && !IsQuickPower(exponent.number)) return false;
    const VarRef v = Lookup(base);
    // The fused ops exist for parameters and locals alone, so a static or common takes the longer
    // way.
    if (v.kind == VarKind::kAbs) return false;
    Ins ins;
    ins.op = static_cast<Op>(static_cast<int>(square ? Op::kKMulSquareParam : Op::kKMulPowIntParam) +
                             static_cast<int>(v.kind));
    ins.a = v.index;
    if (!square) {
      ins.n = static_cast<int16_t>(exponent.number);
      ins.f1 = IntegerPowerFunction(ins.n);
    }
    f_->code.push_back(ins);
    // The power instruction already uses its fields for the index, the exponent and the function,
    // so k travels in the instruction right behind it. The two must stay adjacent.
    Ins data;
    data.op = Op::kData;
    data.d = k;
    f_->code.push_back(data);
    Push();
    return true;
  }

  // When the right operand of + or - was k * v^n alone (its instruction and
  // data from `right_begin` on), that instruction becomes the fused one; the
  // kAdd or kSub is still emitted after it, for operands that may be objects.
  void FuseSumOfNumberTimesPower(Tok op, size_t right_begin) {
    if (op != Tok::kPlus && op != Tok::kMinus) return;
    // Exactly two instructions, the head and its data, mean that the right operand was k * v^n and
    // nothing else.
    if (f_->code.size() != right_begin + 2) return;
    Ins& head = f_->code[right_begin];
    // Offsets 0 to 3 cover the square and the power forms, each for a parameter and a local. In y
    // + 3 * x^2 with x a parameter the offset is 0 and the head becomes kAddKMulSquareParam.
    const int kind = static_cast<int>(head.op) - static_cast<int>(Op::kKMulSquareParam);
    if (kind < 0 || kind > 3) return;
    const Op first = op == Tok::kPlus ? Op::kAddKMulSquareParam : Op::kSubKMulSquareParam;
    head.op = static_cast<Op>(static_cast<int>(first) + kind);
  }

  void GenBinary(const Node& n) {
    if (GenShortBinary(n)) return;
    const Node& r = *n.kids[1];
    Gen(*n.kids[0]);
    if (n.op == Tok::kCaret && r.kind == NodeKind::kNumber && r.number == 2.0) {
      Emit(Op::kSquare);
      return;
    }
    if (r.kind == NodeKind::kNumber) {
      // A power's constant exponent that could be an object's handle (a
      // positive subnormal) goes the general way, which looks it up.
      const bool plain_exponent = !(r.number > 0 && r.number < 0x1p-1022);
      // kPop serves as a marker for "no constant form": comparisons, and powers with a subnormal
      // exponent, carry on to the general code below.
      Op k = n.op == Tok::kPlus                      ? Op::kAddK
             : n.op == Tok::kMinus                   ? Op::kSubK
             : n.op == Tok::kStar                    ? Op::kMulK
             : n.op == Tok::kSlash                   ? Op::kDivK
             : n.op == Tok::kCaret && plain_exponent ? Op::kPowK
                                                     : Op::kPop;
      if (k == Op::kPowK && IsQuickPower(r.number)) k = Op::kPowInt;
      if (k != Op::kPop) {
        size_t at = Emit(k);
        f_->code[at].d = r.number;
        if (k == Op::kPowInt) {
          f_->code[at].n = static_cast<int16_t>(r.number);
          f_->code[at].f1 = IntegerPowerFunction(f_->code[at].n);
        }
        return;
      }
    }
    // Taken between the operands, so that the fusion looks at the right one's instructions alone.
    const size_t right_begin = f_->code.size();
    Gen(r);
    FuseSumOfNumberTimesPower(n.op, right_begin);
    Op op;
    switch (n.op) {
      case Tok::kPlus:
        op = Op::kAdd;
        break;
      case Tok::kMinus:
        op = Op::kSub;
        break;
      case Tok::kStar:
        op = Op::kMul;
        break;
      case Tok::kSlash:
        op = Op::kDiv;
        break;
      case Tok::kCaret:
        op = Op::kPow;
        break;
      case Tok::kEq:
        op = Op::kEq;
        break;
      case Tok::kNe:
        op = Op::kNe;
        break;
      case Tok::kLt:
        op = Op::kLt;
        break;
      case Tok::kGt:
        op = Op::kGt;
        break;
      case Tok::kLe:
        op = Op::kLe;
        break;
      default:
        op = Op::kGe;
        break;
    }
    Emit(op);
    Pop();
  }

  void GenAssign(const Node& n) {
    const Node& target = *n.kids[0];
    if (target.kind == NodeKind::kIndex) {
      for (const auto& k : target.kids) Gen(*k);
      Gen(*n.kids[1]);
      int32_t count = static_cast<int32_t>(target.kids.size()) - 1;
      Emit(Op::kIndexSet, count);
      // For a[i] = v the object, the subscript and the value are pushed; count is 1, and popping
      // two leaves one value as the result of the assignment.
      Pop(count + 1);
      return;
    }
    if (target.name.find(u"::") != std::u16string::npos)
      Throw(kCompileBadAssignment, target.begin, target.end);
    // Looked up before the right side is generated, so an unknown target is reported ahead of
    // errors in the value.
    VarRef v = Lookup(target);
    NoteWrite(v);
    Gen(*n.kids[1]);
    // No Pop follows: the stored value remains as the result, which lets x = y = 1 work.
    EmitVar(Op::kStoreParam, v);
  }

  // Called before the arguments are counted, so a misplaced & is reported rather than a wrong
  // number of arguments.
  void CheckNoRefs(const Node& call) {
    for (const auto& k : call.kids)
      if (k->kind == NodeKind::kRef) Throw(kCompileBadAddressOf, k->begin, k->end);
  }

  // Jumps (to a label patched later) when `cond` is false; a comparison fuses with the jump.
  size_t GenJumpUnless(const Node& cond) {
    if (cond.kind == NodeKind::kBinary) {
      // kPop again means that no comparison was found.
      Op op = Op::kPop;
      switch (cond.op) {
        case Tok::kEq:
          op = Op::kJumpUnlessEq;
          break;
        case Tok::kNe:
          op = Op::kJumpUnlessNe;
          break;
        case Tok::kLt:
          op = Op::kJumpUnlessLt;
          break;
        case Tok::kGt:
          op = Op::kJumpUnlessGt;
          break;
        case Tok::kLe:
          op = Op::kJumpUnlessLe;
          break;
        case Tok::kGe:
          op = Op::kJumpUnlessGe;
          break;
        default:
          break;
      }
      if (op != Op::kPop) {
        Gen(*cond.kids[0]);
        const Node& right = *cond.kids[1];
        if (right.kind == NodeKind::kNumber) {  // the constant form, six ops further on
          size_t at = Emit(static_cast<Op>(static_cast<int>(op) + 6));
          f_->code[at].d = right.number;
          // Only the left operand was pushed, as the number sits in the instruction; the form with
          // two operands pops both.
          Pop();
          return at;
        }
        Gen(right);
        size_t at = Emit(op);
        Pop(2);
        return at;
      }
    }
    Gen(cond);
    size_t at = Emit(Op::kJumpIfZero);
    Pop();
    return at;
  }

  void GenBody(const Node& call, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) GenDiscarded(*call.kids[i], false);
  }

  // Names are tried in a fixed order: control words, built-ins of one and two arguments, script
  // functions, then the registry. A script function therefore hides a registered one of the same
  // name, while a qualified name goes straight to the registry.
  void GenCall(const Node& n) {
    const std::u16string& name = n.name;
    const size_t argc = n.kids.size();
    if (IsControl(name)) {
      CheckNoRefs(n);
      GenControl(n);
      return;
    }
    if (auto it = OneArgBuiltins().find(name); it != OneArgBuiltins().end()) {
      CheckNoRefs(n);
      if (argc != 1) Throw(kCompileFirstLevelArguments, n.begin, n.end);
      Gen(*n.kids[0]);
      size_t at = Emit(Op::kCall1);
      f_->code[at].f1 = it->second;
      return;
    }
    if (auto it = TwoArgBuiltins().find(name); it != TwoArgBuiltins().end()) {
      CheckNoRefs(n);
      if (argc != 2) Throw(kCompileSecondLevelArguments, n.begin, n.end);
      Gen(*n.kids[0]);
      Gen(*n.kids[1]);
      size_t at = Emit(Op::kCall2);
      f_->code[at].f2 = it->second;
      Pop();
      return;
    }
    int32_t script = -1, ext = -1;
    if (name.find(u"::") == std::u16string::npos) {
      if (auto it = functions_.find(name); it != functions_.end()) script = it->second;
    }
    if (script < 0) ext = registry_.FindFunction(name);
    if (script < 0 && ext < 0) Throw(kCompileUnknownFunction, n.begin, n.end);
    if (script >= 0) {
      // Function numbers start at 1, the vector at 0. The callee's param_count must be set by now,
      // though its code need not exist yet.
      if (static_cast<int32_t>(argc) != module_.functions[script - 1]->param_count)
        Throw(kCompileRealCallArguments, n.begin, n.end);
    } else {
      int32_t code = registry_.Function(ext).arg_code;
      // The code is one less than the number of arguments: -1 takes none, 0 takes one, 1 takes
      // two. -2 accepts any number.
      if (code != -2 && static_cast<int32_t>(argc) != code + 1)
        Throw(kCompileRealCallArguments, n.begin, n.end);
    }
    // Lies beneath the arguments, so that popping argc values after the call leaves just the
    // result.
    EmitConst(0);  // the result slot
    std::vector<std::pair<VarRef, int32_t>> refs;
    for (size_t i = 0; i < argc; ++i) {
      const Node& a = *n.kids[i];
      if (a.kind == NodeKind::kRef) {
        Node var = {};
        var.kind = NodeKind::kVar;
        var.begin = a.begin;
        var.end = a.end;
        var.name = a.name;
        if (a.name.find(u"::") != std::u16string::npos) Throw(kCompileBadAddressOf, a.begin, a.end);
        VarRef v = Lookup(var);
        NoteWrite(v);
        EmitVar(Op::kLoadParam, v);
        Push();
        // An & argument passes the current value like any other; the pair remembers which variable
        // takes back which argument.
        refs.push_back({v, static_cast<int32_t>(i)});
      } else {
        Gen(a);
      }
    }
    if (script >= 0) {
      size_t at = Emit(Op::kCallScript, static_cast<int32_t>(argc));
      f_->code[at].v = module_.functions[script - 1].get();
    } else {
      size_t at = Emit(Op::kCallExt, ext);
      f_->code[at].i = static_cast<int64_t>(argc);
    }
    Pop(static_cast<int>(argc));
    // These follow the call directly, while the argument slots, no longer counted in depth_, still
    // hold what the callee left. In f(&x, &x) the second argument is copied last and decides x.
    for (const auto& [v, slot] : refs) {
      EmitVar(Op::kCopyOutParam, v);
      Ins& ins = f_->code.back();
      if (v.kind == VarKind::kAbs)
        ins.a = slot;
      else
        ins.i = slot;
    }
  }

  void GenControl(const Node& n) {
    const std::u16string& name = n.name;
    const size_t argc = n.kids.size();
    if (name == u"break" || name == u"continue") {
      bool is_break = name == u"break";
      if (argc != 0) Throw(is_break ? kCompileBreakArguments : kCompileContinueArguments, n.begin, n.end);
      if (loops_.empty())
        Throw(is_break ? kCompileBreakOutsideLoop : kCompileContinueOutsideLoop, n.begin, n.end);
      LoopLabels& loop = loops_.back();
      // Drops what the surrounding expression had pushed since the loop began: a break at depth 3
      // in a loop of depth 1 emits two pops. depth_ is left alone, because the code after the jump
      // is generated as if the call had returned.
      for (int i = depth_; i > loop.depth; --i) Emit(Op::kPop);
      // continue() jumps backwards (it may even sit in until's condition):
      // it is a back-edge like the loop's own.
      size_t at = Emit(is_break ? Op::kJump : Op::kLoopBack);
      (is_break ? loop.breaks : loop.continues).push_back(at);
      Push();  // never reached; keeps the bookkeeping of an expression
      return;
    }
    if (name == u"return") {
      if (argc > 1) Throw(kCompileFirstLevelArguments, n.begin, n.end);
      if (argc == 1)
        Gen(*n.kids[0]);
      else
        EmitConst(0);
      Emit(Op::kReturn);
      return;
    }
    // Strings are printed by their index and never reach the stack; other arguments are computed,
    // printed and popped one by one. The call itself has the value 0.
    if (name == u"print") {
      for (const auto& k : n.kids) {
        if (k->kind == NodeKind::kString) {
          Emit(Op::kPrintStr, k->string_index);
        } else {
          Gen(*k);
          Emit(Op::kPrintNum);
          Pop();
        }
      }
      EmitConst(0);
      return;
    }
    if (argc < 2) Throw(kCompileTooFewArguments, n.begin, n.end);
    if (name == u"if") {
      size_t skip = GenJumpUnless(*n.kids[0]);
      GenBody(n, 1, argc - 1);
      Gen(*n.kids[argc - 1]);
      size_t over = Emit(Op::kJump);
      // Each branch pushes one value but only one runs, so the first is uncounted before the other
      // begins. The result is the last argument, or 0 when the condition fails.
      Pop();
      Patch(skip);
      EmitConst(0);
      Patch(over);
      return;
    }
    if (name == u"which") {
      std::vector<size_t> ends;
      size_t i = 0;
      // Arguments go in pairs of condition and value, and an odd one at the end is the default.
      // With five arguments the pairs start at 0 and 2 and argument 4 is the default; with four
      // the default is 0.
      for (; i + 1 < argc; i += 2) {
        size_t next = GenJumpUnless(*n.kids[i]);
        Gen(*n.kids[i + 1]);
        ends.push_back(Emit(Op::kJump));
        Pop();
        Patch(next);
      }
      if (i < argc)
        Gen(*n.kids[i]);
      else
        EmitConst(0);
      for (size_t e : ends) Patch(e);
      return;
    }
    // Recorded before the condition is generated, since a break or continue may stand inside it.
    loops_.push_back({depth_, {}, {}});
    if (name == u"while") {
      int32_t top = Here();
      size_t exit = GenJumpUnless(*n.kids[0]);
      GenBody(n, 1, argc);
      Emit(Op::kLoopBack, top);
      Patch(exit);
      for (size_t b : loops_.back().breaks) Patch(b);
      // continue returns to the condition, which is tested again before the body runs.
      for (size_t c : loops_.back().continues) f_->code[c].a = top;
    } else {  // until(e..., c)
      int32_t top = Here();
      GenBody(n, 0, argc - 1);
      // The body runs before the first test, and continue lands here, so the condition is still
      // evaluated after a shortened round.
      int32_t cond = Here();
      Gen(*n.kids[argc - 1]);
      size_t exit = Emit(Op::kJumpIfNotZero);
      Pop();
      Emit(Op::kLoopBack, top);
      Patch(exit);
      for (size_t b : loops_.back().breaks) Patch(b);
      for (size_t c : loops_.back().continues) f_->code[c].a = cond;
    }
    loops_.pop_back();
    // Breaks and the normal exit both arrive here, so a loop has the value 0 however it ends.
    EmitConst(0);
  }

  Module& module_;
  const Registry& registry_;
  const std::map<std::u16string, int32_t>& functions_;  // name -> function number (1-based)
  const std::map<std::u16string, int32_t>& commons_;
  Function* f_ = nullptr;
  std::map<std::u16string, VarRef> scope_;
  // The innermost loop is last; break and continue use that one.
  std::vector<LoopLabels> loops_;
  int depth_ = 0;
  int max_depth_ = 0;
};

}  // namespace

void GenerateFunction(Module& module, const Registry& registry,
                      const std::map<std::u16string, int32_t>& functions,
                      const std::map<std::u16string, int32_t>& commons, Function& f, const Definition* def,
                      const Node& body) {
  // A fresh generator for each function starts with no open loops. Code is appended to f.code, and
  // an error part of the way through leaves there what was already emitted.
  CodeGen(module, registry, functions, commons).Generate(f, def, body);
}

}  // namespace tavrix
