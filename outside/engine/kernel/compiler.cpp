#include "outside/engine/kernel/compiler.h"

#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace tavrix {
namespace {

constexpr int kMaxNesting = 768;     // guarded parser calls: three per bracket level
constexpr int kMaxTreeDepth = 2000;  // height of an expression tree (a long sum is a deep tree)

struct Fail {
  CompileError error;
};

[[noreturn]] void Throw(int32_t code, int32_t begin, int32_t end) { throw Fail{{code, begin, end}}; }

enum class NodeKind : uint8_t {
  kNumber,
  kString,
  kVar,
  kCall,
  kHandle,
  kRef,
  kNeg,
  kNot,
  kPlus,
  kBinary,
  kAnd,
  kOr,
  kAssign,
  kIndex,
  kPreInc,
  kPreDec,
  kPostInc,
  kPostDec,
  kSeq,
};

struct Node {
  NodeKind kind;
  int32_t begin = 0, end = 0;
  int depth = 1;
  bool parenthesised = false;
  Tok op = Tok::kEnd;  // kBinary
  double number = 0;
  int32_t string_index = 0;
  std::u16string name;
  std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

NodePtr MakeNode(NodeKind kind, int32_t begin, int32_t end) {
  auto n = std::make_unique<Node>();
  n->kind = kind;
  n->begin = begin;
  n->end = end;
  return n;
}

void Adopt(Node& parent, NodePtr kid) {
  if (kid->depth + 1 > parent.depth) parent.depth = kid->depth + 1;
  if (parent.depth > kMaxTreeDepth) Throw(39, parent.begin, parent.end);
  parent.kids.push_back(std::move(kid));
}

bool IsControl(const std::u16string& n) {
  return n == u"if" || n == u"while" || n == u"until" || n == u"which" || n == u"break" || n == u"continue" ||
         n == u"return" || n == u"print";
}

double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
double Int(double x) { return std::trunc(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Atan(double x) { return std::atan(x); }
double Sinh(double x) { return std::sinh(x); }
double Cosh(double x) { return std::cosh(x); }
double Tanh(double x) { return std::tanh(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
double Lg(double x) { return std::log10(x); }
double Abs(double x) { return std::fabs(x); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Atan2(double y, double x) { return std::atan2(y, x); }
double Pow(double x, double y) { return std::pow(x, y); }
double Fmod(double x, double y) { return std::fmod(x, y); }
double Max(double x, double y) { return x >= y ? x : y; }
double Min(double x, double y) { return x <= y ? x : y; }

const std::map<std::u16string, double (*)(double)>& OneArgBuiltins() {
  static const std::map<std::u16string, double (*)(double)> m = {
      {u"sin", Sin},   {u"cos", Cos},   {u"tan", Tan},     {u"asin", Asin}, {u"acos", Acos}, {u"atan", Atan},
      {u"sinh", Sinh}, {u"cosh", Cosh}, {u"tanh", Tanh},   {u"sqrt", Sqrt}, {u"exp", Exp},   {u"ln", Ln},
      {u"lg", Lg},     {u"abs", Abs},   {u"floor", Floor}, {u"ceil", Ceil}, {u"int", Int},   {u"sgn", Sgn}};
  return m;
}

const std::map<std::u16string, double (*)(double, double)>& TwoArgBuiltins() {
  static const std::map<std::u16string, double (*)(double, double)> m = {
      {u"atan2", Atan2}, {u"pow", Pow}, {u"fmod", Fmod}, {u"max", Max}, {u"min", Min}};
  return m;
}

bool IsReserved(const std::u16string& n) {
  return IsControl(n) || OneArgBuiltins().count(n) || TwoArgBuiltins().count(n);
}

// ---------------------------------------------------------------- parsing

struct Definition {
  std::u16string name;
  int32_t name_begin = 0, name_end = 0;
  std::vector<std::u16string> sections[4];  // params, locals, statics, commons
  NodePtr body;
};

struct Item {
  bool is_definition = false;
  Definition def;
  NodePtr expr;
};

class Parser {
 public:
  explicit Parser(const std::vector<Token>& t) : t_(t) {}

  std::vector<Item> ParseItems() {
    std::vector<Item> items;
    while (Peek().kind != Tok::kEnd) {
      if (Peek().kind == Tok::kSemicolon) {
        ++pos_;
        continue;
      }
      items.push_back(ParseItem());
      if (Peek().kind == Tok::kSemicolon) {
        ++pos_;
      } else if (Peek().kind != Tok::kEnd) {
        Throw(23, Peek().begin, Peek().end);
      }
    }
    return items;
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    size_t i = pos_ + ahead;
    return i < t_.size() ? t_[i] : t_.back();
  }
  const Token& Next() {
    const Token& t = Peek();
    if (pos_ < t_.size() - 1) ++pos_;
    return t;
  }
  void Expect(Tok kind) {
    if (Peek().kind != kind) Throw(23, Peek().begin, Peek().end);
    ++pos_;
  }

  struct DepthGuard {
    Parser& p;
    explicit DepthGuard(Parser& parser, const Token& at) : p(parser) {
      if (++p.depth_ > kMaxNesting) Throw(39, at.begin, at.end);
    }
    ~DepthGuard() { --p.depth_; }
  };

  // A definition starts with `name(...) =` or `name =`.
  bool AtDefinition() const {
    if (Peek().kind != Tok::kIdent) return false;
    if (Peek(1).kind == Tok::kAssign) return true;
    if (Peek(1).kind != Tok::kLParen) return false;
    int depth = 0;
    for (size_t i = pos_ + 1; i < t_.size(); ++i) {
      Tok k = t_[i].kind;
      if (k == Tok::kLParen || k == Tok::kLBracket) ++depth;
      if (k == Tok::kRParen || k == Tok::kRBracket) {
        if (--depth == 0) return i + 1 < t_.size() && t_[i + 1].kind == Tok::kAssign;
      }
      if (k == Tok::kSemicolon || k == Tok::kEnd) return false;
    }
    return false;
  }

  Item ParseItem() {
    Item item;
    if (!AtDefinition()) {
      item.expr = ParseSeq();
      return item;
    }
    item.is_definition = true;
    Definition& d = item.def;
    const Token& name = Next();
    d.name = name.text;
    d.name_begin = name.begin;
    d.name_end = name.end;
    if (d.name.find(u"::") != std::u16string::npos || IsReserved(d.name)) Throw(8, name.begin, name.end);
    if (Peek().kind == Tok::kLParen) {
      ++pos_;
      ParseHeader(d);
    }
    const Token& eq = Next();  // the '='
    if (Peek().kind == Tok::kSemicolon || Peek().kind == Tok::kEnd) Throw(3, eq.begin, eq.end);
    d.body = ParseSeq();
    return item;
  }

  void ParseHeader(Definition& d) {
    int section = 0;
    std::set<std::u16string> seen;
    bool expect_name = true;  // at a section start or after a comma
    bool section_start = true;
    for (;;) {
      const Token& t = Next();
      if (t.kind == Tok::kRParen) {
        if (expect_name && !section_start) Throw(11, t.begin, t.end);
        return;
      }
      if (t.kind == Tok::kColon) {
        if (expect_name && !section_start) Throw(11, t.begin, t.end);
        if (++section > 3) Throw(10, t.begin, t.end);
        expect_name = true;
        section_start = true;
        continue;
      }
      if (t.kind == Tok::kComma) {
        if (expect_name) Throw(11, t.begin, t.end);
        expect_name = true;
        section_start = false;
        continue;
      }
      if (t.kind == Tok::kIdent && (t.text == u"static" || t.text == u"common")) {
        // A keyword opens its own section from any earlier section but the parameters'.
        int wanted = t.text == u"static" ? 2 : 3;
        if (!section_start || section < 1 || section > wanted) Throw(28, t.begin, t.end);
        section = wanted;
        section_start = false;
        continue;
      }
      if (!expect_name) Throw(11, t.begin, t.end);
      if (t.kind == Tok::kNumber) Throw(9, t.begin, t.end);
      if (t.kind != Tok::kIdent || t.text.find(u"::") != std::u16string::npos) Throw(11, t.begin, t.end);
      if (!seen.insert(t.text).second) Throw(35, t.begin, t.end);
      d.sections[section].push_back(t.text);
      expect_name = false;
      section_start = false;
    }
  }

  NodePtr ParseSeq() {
    NodePtr first = ParseAssign();
    if (Peek().kind != Tok::kComma) return first;
    NodePtr seq = MakeNode(NodeKind::kSeq, first->begin, first->end);
    Adopt(*seq, std::move(first));
    while (Peek().kind == Tok::kComma) {
      ++pos_;
      NodePtr e = ParseAssign();
      seq->end = e->end;
      Adopt(*seq, std::move(e));
    }
    return seq;
  }

  NodePtr ParseAssign() {
    DepthGuard guard(*this, Peek());
    NodePtr left = ParseBinary(0);
    if (Peek().kind != Tok::kAssign) return left;
    const Token& eq = Next();
    if (left->kind != NodeKind::kVar && left->kind != NodeKind::kIndex) Throw(22, eq.begin, eq.end);
    if (left->kind == NodeKind::kVar && left->parenthesised) Throw(22, eq.begin, eq.end);
    if (Peek().kind == Tok::kSemicolon || Peek().kind == Tok::kEnd || Peek().kind == Tok::kComma ||
        Peek().kind == Tok::kRParen || Peek().kind == Tok::kRBracket)
      Throw(22, eq.begin, eq.end);
    NodePtr right = ParseAssign();
    NodePtr n = MakeNode(NodeKind::kAssign, left->begin, right->end);
    Adopt(*n, std::move(left));
    Adopt(*n, std::move(right));
    return n;
  }

  static int Precedence(Tok k) {
    switch (k) {
      case Tok::kOrOr:
        return 1;
      case Tok::kAndAnd:
        return 2;
      case Tok::kEq:
      case Tok::kNe:
        return 3;
      case Tok::kLt:
      case Tok::kGt:
      case Tok::kLe:
      case Tok::kGe:
        return 4;
      case Tok::kPlus:
      case Tok::kMinus:
        return 5;
      case Tok::kStar:
      case Tok::kSlash:
        return 6;
      default:
        return -1;
    }
  }

  NodePtr ParseBinary(int min_prec) {
    NodePtr left = ParseUnary();
    for (;;) {
      Tok k = Peek().kind;
      int prec = Precedence(k);
      if (prec < 0 || prec < min_prec) return left;
      ++pos_;
      NodePtr right = ParseBinary(prec + 1);
      NodeKind kind = k == Tok::kAndAnd ? NodeKind::kAnd
                      : k == Tok::kOrOr ? NodeKind::kOr
                                        : NodeKind::kBinary;
      NodePtr n = MakeNode(kind, left->begin, right->end);
      n->op = k;
      Adopt(*n, std::move(left));
      Adopt(*n, std::move(right));
      left = std::move(n);
    }
  }

  static bool StartsOperand(Tok k) {
    switch (k) {
      case Tok::kNumber:
      case Tok::kIdent:
      case Tok::kString:
      case Tok::kLParen:
      case Tok::kAt:
      case Tok::kMinus:
      case Tok::kPlus:
      case Tok::kNot:
      case Tok::kInc:
      case Tok::kDec:
        return true;
      default:
        return false;
    }
  }

  NodePtr ParseUnary() {
    DepthGuard guard(*this, Peek());
    const Token& t = Peek();
    if (t.kind != Tok::kMinus && t.kind != Tok::kPlus && t.kind != Tok::kNot) return ParsePower();
    ++pos_;
    if (!StartsOperand(Peek().kind)) Throw(21, t.begin, t.end);
    NodePtr operand = ParseUnary();
    if (t.kind == Tok::kMinus && operand->kind == NodeKind::kBinary && operand->op == Tok::kCaret &&
        !operand->parenthesised)
      Throw(30, t.begin, operand->end);
    if (t.kind == Tok::kMinus && operand->kind == NodeKind::kNumber) {  // a negative constant
      operand->number = -operand->number;
      operand->begin = t.begin;
      return operand;
    }
    NodeKind kind = t.kind == Tok::kMinus ? NodeKind::kNeg
                    : t.kind == Tok::kNot ? NodeKind::kNot
                                          : NodeKind::kPlus;
    NodePtr n = MakeNode(kind, t.begin, operand->end);
    Adopt(*n, std::move(operand));
    return n;
  }

  NodePtr ParsePower() {
    NodePtr base = ParsePostfix();
    if (Peek().kind != Tok::kCaret) return base;
    ++pos_;
    NodePtr exponent = ParseUnary();  // right associative: a^b^c = a^(b^c)
    NodePtr n = MakeNode(NodeKind::kBinary, base->begin, exponent->end);
    n->op = Tok::kCaret;
    Adopt(*n, std::move(base));
    Adopt(*n, std::move(exponent));
    return n;
  }

  NodePtr ParsePostfix() {
    NodePtr e = ParsePrimary();
    for (;;) {
      const Token& t = Peek();
      if (t.kind == Tok::kLBracket) {
        ++pos_;
        NodePtr n = MakeNode(NodeKind::kIndex, e->begin, t.end);
        Adopt(*n, std::move(e));
        if (Peek().kind == Tok::kRBracket) Throw(23, Peek().begin, Peek().end);
        for (;;) {
          Adopt(*n, ParseAssign());
          if (Peek().kind == Tok::kComma) {
            ++pos_;
            continue;
          }
          n->end = Peek().end;
          Expect(Tok::kRBracket);
          break;
        }
        e = std::move(n);
        continue;
      }
      if (t.kind == Tok::kInc || t.kind == Tok::kDec) {
        if (e->kind != NodeKind::kVar || e->parenthesised) Throw(19, t.begin, t.end);
        ++pos_;
        NodePtr n = MakeNode(t.kind == Tok::kInc ? NodeKind::kPostInc : NodeKind::kPostDec, e->begin, t.end);
        Adopt(*n, std::move(e));
        e = std::move(n);
        continue;
      }
      return e;
    }
  }

  NodePtr ParseArgument() {
    const Token& t = Peek();
    if (t.kind != Tok::kAmp) return ParseAssign();
    ++pos_;
    const Token& v = Peek();
    if (v.kind != Tok::kIdent || (Peek(1).kind != Tok::kComma && Peek(1).kind != Tok::kRParen))
      Throw(18, t.begin, v.end);
    ++pos_;
    NodePtr n = MakeNode(NodeKind::kRef, t.begin, v.end);
    n->name = v.text;
    return n;
  }

  NodePtr ParsePrimary() {
    DepthGuard guard(*this, Peek());
    const Token& t = Next();
    switch (t.kind) {
      case Tok::kNumber: {
        NodePtr n = MakeNode(NodeKind::kNumber, t.begin, t.end);
        n->number = t.number;
        return n;
      }
      case Tok::kString: {
        NodePtr n = MakeNode(NodeKind::kString, t.begin, t.end);
        n->string_index = t.string_index;
        return n;
      }
      case Tok::kLParen: {
        if (Peek().kind == Tok::kRParen) Throw(20, t.begin, Peek().end);
        NodePtr e = ParseSeq();
        if (Peek().kind != Tok::kRParen) Throw(23, Peek().begin, Peek().end);
        e->begin = t.begin;
        e->end = Next().end;
        e->parenthesised = true;
        return e;
      }
      case Tok::kAt: {
        const Token& f = Peek();
        if (f.kind != Tok::kIdent) Throw(23, t.begin, f.end);
        ++pos_;
        NodePtr n = MakeNode(NodeKind::kHandle, t.begin, f.end);
        n->name = f.text;
        return n;
      }
      case Tok::kAmp:
        Throw(18, t.begin, t.end);
      case Tok::kInc:
      case Tok::kDec: {
        const Token& v = Peek();
        if (v.kind != Tok::kIdent || Peek(1).kind == Tok::kLParen || Peek(1).kind == Tok::kLBracket)
          Throw(19, t.begin, v.end);
        ++pos_;
        NodePtr var = MakeNode(NodeKind::kVar, v.begin, v.end);
        var->name = v.text;
        NodePtr n = MakeNode(t.kind == Tok::kInc ? NodeKind::kPreInc : NodeKind::kPreDec, t.begin, v.end);
        Adopt(*n, std::move(var));
        return n;
      }
      case Tok::kIdent: {
        if (Peek().kind != Tok::kLParen) {
          NodePtr n = MakeNode(NodeKind::kVar, t.begin, t.end);
          n->name = t.text;
          return n;
        }
        ++pos_;
        NodePtr n = MakeNode(NodeKind::kCall, t.begin, t.end);
        n->name = t.text;
        if (Peek().kind == Tok::kRParen) {
          n->end = Next().end;
          return n;
        }
        for (;;) {
          Adopt(*n, ParseArgument());
          if (Peek().kind == Tok::kComma) {
            ++pos_;
            continue;
          }
          n->end = Peek().end;
          Expect(Tok::kRParen);
          return n;
        }
      }
      case Tok::kEnd:
      case Tok::kSemicolon:
        Throw(3, t.begin, t.end);
      default:
        Throw(23, t.begin, t.end);
    }
  }

  const std::vector<Token>& t_;
  size_t pos_ = 0;
  int depth_ = 0;
};

// ---------------------------------------------------------------- code generation

enum class VarKind : uint8_t { kParam, kLocal, kAbs };
struct VarRef {
  VarKind kind;
  int32_t index = 0;
  double* address = nullptr;
};

struct LoopLabels {
  int32_t depth;  // stack depth at the loop's level
  std::vector<size_t> breaks;
  std::vector<size_t> continues;
};

class CodeGen {
 public:
  CodeGen(Module& m, const Registry& r, const std::map<std::u16string, int32_t>& functions,
          const std::map<std::u16string, int32_t>& commons)
      : module_(m), registry_(r), functions_(functions), commons_(commons) {}

  void Generate(Function& f, const Definition* def, const Node& body) {
    f_ = &f;
    scope_.clear();
    if (def) {
      for (size_t i = 0; i < def->sections[0].size(); ++i)
        scope_[def->sections[0][i]] = {VarKind::kParam, static_cast<int32_t>(i), nullptr};
      for (size_t i = 0; i < def->sections[1].size(); ++i)
        scope_[def->sections[1][i]] = {VarKind::kLocal, static_cast<int32_t>(i), nullptr};
      for (size_t i = 0; i < def->sections[2].size(); ++i)
        scope_[def->sections[2][i]] = {VarKind::kAbs, 0, &f.statics[i]};
      for (const auto& c : def->sections[3]) scope_[c] = {VarKind::kAbs, 0, &module_.commons[commons_.at(c)]};
    }
    depth_ = 0;
    max_depth_ = 0;
    Gen(body);
    Emit(Op::kReturn);
    f.max_stack = max_depth_ + 4;
  }

 private:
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
  void Push(int n = 1) {
    depth_ += n;
    if (depth_ > max_depth_) max_depth_ = depth_;
  }
  void Pop(int n = 1) { depth_ -= n; }
  int32_t Here() const { return static_cast<int32_t>(f_->code.size()); }
  void Patch(size_t at) { f_->code[at].a = Here(); }

  VarRef Lookup(const Node& n) {
    auto it = scope_.find(n.name);
    if (it == scope_.end()) Throw(24, n.begin, n.end);
    return it->second;
  }

  void EmitVar(Op param_op, const VarRef& v) {
    // The three variants of each variable op are consecutive: param, local, abs.
    Op op = static_cast<Op>(static_cast<int>(param_op) + static_cast<int>(v.kind));
    size_t at = Emit(op, v.index);
    if (v.kind == VarKind::kAbs) f_->code[at].p = v.address;
  }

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
          if (registry_.FindRealConst(n.name, d)) {
            EmitConst(d);
          } else if (registry_.FindIntConst(n.name, i)) {
            EmitConst(static_cast<double>(i));
          } else {
            Throw(24, n.begin, n.end);
          }
          return;
        }
        EmitVar(Op::kLoadParam, Lookup(n));
        Push();
        return;
      }
      case NodeKind::kHandle: {
        auto it = functions_.find(n.name);
        if (it == functions_.end()) Throw(25, n.begin, n.end);
        EmitConst(std::bit_cast<double>(static_cast<uint64_t>(static_cast<uint32_t>(it->second))));
        return;
      }
      case NodeKind::kRef:
        Throw(18, n.begin, n.end);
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
        if (var.name.find(u"::") != std::u16string::npos) Throw(19, n.begin, n.end);
        VarRef v = Lookup(var);
        NoteWrite(v);
        double step = (n.kind == NodeKind::kPreInc || n.kind == NodeKind::kPostInc) ? 1.0 : -1.0;
        bool post = n.kind == NodeKind::kPostInc || n.kind == NodeKind::kPostDec;
        if (post) {
          EmitVar(Op::kLoadParam, v);
          Push();
        }
        EmitVar(Op::kIncParam, v);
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
      if (var.name.find(u"::") != std::u16string::npos) Throw(19, n.begin, n.end);
      VarRef v = Lookup(var);
      NoteWrite(v);
      bool up = n.kind == NodeKind::kPostInc || n.kind == NodeKind::kPreInc;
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

  void GenBinary(const Node& n) {
    const Node& r = *n.kids[1];
    Gen(*n.kids[0]);
    if (n.op == Tok::kCaret && r.kind == NodeKind::kNumber && r.number == 2.0) {
      Emit(Op::kSquare);
      return;
    }
    if (r.kind == NodeKind::kNumber) {
      Op k = n.op == Tok::kPlus    ? Op::kAddK
             : n.op == Tok::kMinus ? Op::kSubK
             : n.op == Tok::kStar  ? Op::kMulK
             : n.op == Tok::kSlash ? Op::kDivK
                                   : Op::kPop;
      if (k != Op::kPop) {
        size_t at = Emit(k);
        f_->code[at].d = r.number;
        return;
      }
    }
    Gen(r);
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
      Pop(count + 1);
      return;
    }
    if (target.name.find(u"::") != std::u16string::npos) Throw(22, target.begin, target.end);
    VarRef v = Lookup(target);
    NoteWrite(v);
    Gen(*n.kids[1]);
    EmitVar(Op::kStoreParam, v);
  }

  void CheckNoRefs(const Node& call) {
    for (const auto& k : call.kids)
      if (k->kind == NodeKind::kRef) Throw(18, k->begin, k->end);
  }

  // Jumps (to a label patched later) when `cond` is false; a comparison fuses with the jump.
  size_t GenJumpUnless(const Node& cond) {
    if (cond.kind == NodeKind::kBinary) {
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
      if (argc != 1) Throw(26, n.begin, n.end);
      Gen(*n.kids[0]);
      size_t at = Emit(Op::kCall1);
      f_->code[at].f1 = it->second;
      return;
    }
    if (auto it = TwoArgBuiltins().find(name); it != TwoArgBuiltins().end()) {
      CheckNoRefs(n);
      if (argc != 2) Throw(27, n.begin, n.end);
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
    if (script < 0 && ext < 0) Throw(25, n.begin, n.end);
    if (script >= 0) {
      if (static_cast<int32_t>(argc) != module_.functions[script - 1]->param_count) Throw(33, n.begin, n.end);
    } else {
      int32_t code = registry_.Function(ext).arg_code;
      if (code != -2 && static_cast<int32_t>(argc) != code + 1) Throw(33, n.begin, n.end);
    }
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
        if (a.name.find(u"::") != std::u16string::npos) Throw(18, a.begin, a.end);
        VarRef v = Lookup(var);
        NoteWrite(v);
        EmitVar(Op::kLoadParam, v);
        Push();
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
      if (argc != 0) Throw(is_break ? 14 : 12, n.begin, n.end);
      if (loops_.empty()) Throw(is_break ? 15 : 13, n.begin, n.end);
      LoopLabels& loop = loops_.back();
      for (int i = depth_; i > loop.depth; --i) Emit(Op::kPop);
      size_t at = Emit(Op::kJump);
      (is_break ? loop.breaks : loop.continues).push_back(at);
      Push();  // never reached; keeps the bookkeeping of an expression
      return;
    }
    if (name == u"return") {
      if (argc > 1) Throw(26, n.begin, n.end);
      if (argc == 1)
        Gen(*n.kids[0]);
      else
        EmitConst(0);
      Emit(Op::kReturn);
      return;
    }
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
    if (argc < 2) Throw(16, n.begin, n.end);
    if (name == u"if") {
      size_t skip = GenJumpUnless(*n.kids[0]);
      GenBody(n, 1, argc - 1);
      Gen(*n.kids[argc - 1]);
      size_t over = Emit(Op::kJump);
      Pop();
      Patch(skip);
      EmitConst(0);
      Patch(over);
      return;
    }
    if (name == u"which") {
      std::vector<size_t> ends;
      size_t i = 0;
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
    loops_.push_back({depth_, {}, {}});
    if (name == u"while") {
      int32_t top = Here();
      size_t exit = GenJumpUnless(*n.kids[0]);
      GenBody(n, 1, argc);
      int32_t cont = Here();
      Emit(Op::kLoopBack, top);
      Patch(exit);
      for (size_t b : loops_.back().breaks) Patch(b);
      for (size_t c : loops_.back().continues) f_->code[c].a = cont;
    } else {  // until(e..., c)
      int32_t top = Here();
      GenBody(n, 0, argc - 1);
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
    EmitConst(0);
  }

  Module& module_;
  const Registry& registry_;
  const std::map<std::u16string, int32_t>& functions_;  // name -> function number (1-based)
  const std::map<std::u16string, int32_t>& commons_;
  Function* f_ = nullptr;
  std::map<std::u16string, VarRef> scope_;
  std::vector<LoopLabels> loops_;
  int depth_ = 0;
  int max_depth_ = 0;
};

// The brackets of the token stream must pair up.
void CheckBrackets(const std::vector<Token>& tokens) {
  std::vector<const Token*> open;
  for (const Token& t : tokens) {
    if (t.kind == Tok::kLParen || t.kind == Tok::kLBracket) {
      open.push_back(&t);
    } else if (t.kind == Tok::kRParen || t.kind == Tok::kRBracket) {
      Tok want = t.kind == Tok::kRParen ? Tok::kLParen : Tok::kLBracket;
      if (open.empty()) Throw(2, t.begin, t.end);
      if (open.back()->kind != want) Throw(2, open.back()->begin, t.end);
      open.pop_back();
    }
  }
  if (!open.empty()) Throw(2, open.back()->begin, open.back()->end);
}

}  // namespace

std::unique_ptr<Module> CompileModule(const std::u16string& source, const Registry& registry,
                                      CompileError& error) {
  error = {};
  if (source.size() > kMaxSourceLength) {
    error = {39, static_cast<int32_t>(kMaxSourceLength), static_cast<int32_t>(source.size()) - 1};
    return nullptr;
  }
  try {
    auto module = std::make_unique<Module>();
    std::vector<Token> tokens;
    if (!Tokenize(source, tokens, module->strings, error)) return nullptr;
    CheckBrackets(tokens);
    Parser parser(tokens);
    std::vector<Item> items = parser.ParseItems();

    std::map<std::u16string, int32_t> functions;
    std::map<std::u16string, int32_t> commons;
    for (Item& item : items) {
      if (!item.is_definition) continue;
      Definition& d = item.def;
      int32_t id = static_cast<int32_t>(module->functions.size()) + 1;
      if (!functions.emplace(d.name, id).second) Throw(29, d.name_begin, d.name_end);
      auto f = std::make_unique<Function>();
      f->name = d.name;
      f->id = id;
      f->module = module.get();
      f->param_count = static_cast<int32_t>(d.sections[0].size());
      f->local_count = static_cast<int32_t>(d.sections[1].size());
      f->static_count = static_cast<int32_t>(d.sections[2].size());
      f->statics = std::make_unique<double[]>(f->static_count + 1);
      f->param_vector.assign(f->param_count + 1, 0.0);
      for (const auto& c : d.sections[3]) commons.emplace(c, static_cast<int32_t>(commons.size()));
      module->functions.push_back(std::move(f));
    }
    module->common_count = static_cast<int32_t>(commons.size());
    module->commons = std::make_unique<double[]>(module->common_count + 1);

    CodeGen gen(*module, registry, functions, commons);
    size_t next_definition = 0;
    for (Item& item : items) {
      if (item.is_definition) {
        gen.Generate(*module->functions[next_definition++], &item.def, *item.def.body);
      } else {
        auto f = std::make_unique<Function>();
        f->module = module.get();
        f->statics = std::make_unique<double[]>(1);
        f->param_vector.assign(1, 0.0);
        gen.Generate(*f, nullptr, *item.expr);
        module->expressions.push_back(std::move(f));
      }
    }
    return module;
  } catch (const Fail& f) {
    error = f.error;
    return nullptr;
  } catch (const std::bad_alloc&) {
    error = {1, -1, -1};
    return nullptr;
  }
}

}  // namespace tavrix
