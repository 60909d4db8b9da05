/*
 * Builds syntax trees from the token list by recursive descent, with one method for each level of
 * binding. ParseItems splits the input at semicolons and ParseItem decides between a definition
 * and an expression. Expressions then go down from ParseSeq through ParseAssign, ParseBinary,
 * ParseUnary, ParsePower and ParsePostfix to ParsePrimary, which comes back to ParseSeq for
 * parentheses. The methods share one position in the tokens and one nesting counter. A node takes
 * its children through Adopt and widens its source range to cover them. Faults leave by Throw, so
 * no method returns a partial tree. CheckBrackets is a separate pass over the same tokens and
 * needs no parser state.
 */
#include "outside/engine/kernel/parser.h"

#include <set>

#include "outside/engine/compile_error_codes.h"
#include "outside/engine/kernel/builtins.h"

namespace tavrix {
namespace {

class Parser {
 public:
  // Only a reference is kept, so the tokens must outlive the parser. They must not be empty
  // either, since Peek and Next fall back on the last one.
  explicit Parser(const std::vector<Token>& t) : t_(t) {}

  std::vector<Item> ParseItems() {
    std::vector<Item> items;
    while (Peek().kind != Tok::kEnd) {
      // Empty items are skipped, so `;;a;` gives one item. Two items without a semicolon between
      // them are a syntax error at the second.
      if (Peek().kind == Tok::kSemicolon) {
        ++pos_;
        continue;
      }
      items.push_back(ParseItem());
      if (Peek().kind == Tok::kSemicolon) {
        ++pos_;
      } else if (Peek().kind != Tok::kEnd) {
        Throw(kCompileSyntax, Peek().begin, Peek().end);
      }
    }
    return items;
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    size_t i = pos_ + ahead;
    // Looking past the end gives the last token again, so callers can look ahead without checking
    // the size.
    return i < t_.size() ? t_[i] : t_.back();
  }
  const Token& Next() {
    const Token& t = Peek();
    // The position never moves past the last token. The returned reference stays valid as parsing
    // goes on, because the vector is not changed; callers keep it to report errors later.
    if (pos_ < t_.size() - 1) ++pos_;
    return t;
  }
  void Expect(Tok kind) {
    if (Peek().kind != kind) Throw(kCompileSyntax, Peek().begin, Peek().end);
    // Steps without the bound that Next has. That holds because callers expect closing brackets
    // here, never kEnd.
    ++pos_;
  }

  // Limits recursion so that deeply nested input gives an error and does not exhaust the call
  // stack. ParseAssign, ParseUnary and ParsePrimary each hold one, so every level of parentheses
  // costs three units: `x` reaches 3 and `(x)` reaches 6. A chain such as `a+b+c` loops in
  // ParseBinary and adds no depth.
  struct DepthGuard {
    Parser& p;
    explicit DepthGuard(Parser& parser, const Token& at) : p(parser) {
      if (++p.depth_ > kMaxNesting) Throw(kCompileTooLong, at.begin, at.end);
    }
    ~DepthGuard() { --p.depth_; }
  };

  // A definition starts with `name(...) =` or `name =`.
  bool AtDefinition() const {
    if (Peek().kind != Tok::kIdent) return false;
    // At the top level `x = 3` is therefore a definition and not an assignment, while `x[1] = 3`
    // is an expression.
    if (Peek(1).kind == Tok::kAssign) return true;
    if (Peek(1).kind != Tok::kLParen) return false;
    int depth = 0;
    // Finds the parenthesis that closes the header and looks at the token after it, without moving
    // the position. `f(x) = x` is a definition; `f(x) == 1` is not, because `==` is a token of its
    // own.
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
    // A definition's own name must be unqualified and not reserved, though the lexer delivers
    // `a::b` as an ordinary identifier.
    if (d.name.find(u"::") != std::u16string::npos || IsReserved(d.name))
      Throw(kCompileBadName, name.begin, name.end);
    if (Peek().kind == Tok::kLParen) {
      ++pos_;
      ParseHeader(d);
    }
    const Token& eq = Next();  // the '='
    // An empty body is reported at the '=', as there is no expression to point to.
    if (Peek().kind == Tok::kSemicolon || Peek().kind == Tok::kEnd)
      Throw(kCompileNoExpression, eq.begin, eq.end);
    d.body = ParseSeq();
    return item;
  }

  void ParseHeader(Definition& d) {
    // Sections run from 0 to 3 and each colon moves to the next: 0 holds the parameters, 2 the
    // statics and 3 the commons.
    int section = 0;
    std::set<std::u16string> seen;
    bool expect_name = true;  // at a section start or after a comma
    bool section_start = true;
    for (;;) {
      const Token& t = Next();
      if (t.kind == Tok::kRParen) {
        // A closing parenthesis right after a comma or a keyword is an error, but an empty section
        // is allowed: `f()` and `f(x:)` pass, `f(x,)` and `f(x:static)` do not.
        if (expect_name && !section_start) Throw(kCompileBadParameter, t.begin, t.end);
        return;
      }
      if (t.kind == Tok::kColon) {
        if (expect_name && !section_start) Throw(kCompileBadParameter, t.begin, t.end);
        if (++section > 3) Throw(kCompileTooManyColons, t.begin, t.end);
        expect_name = true;
        section_start = true;
        continue;
      }
      if (t.kind == Tok::kComma) {
        if (expect_name) Throw(kCompileBadParameter, t.begin, t.end);
        expect_name = true;
        section_start = false;
        continue;
      }
      if (t.kind == Tok::kIdent && (t.text == u"static" || t.text == u"common")) {
        // A keyword opens its own section from any earlier section but the parameters'.
        int wanted = t.text == u"static" ? 2 : 3;
        // The keyword must come first in its section and may skip forward, never back. In `f(x :
        // static s)` the colon gives section 1 and `static` moves it to 2; after a further colon
        // `common` finds section 3, where `static` would be refused.
        if (!section_start || section < 1 || section > wanted) Throw(kCompileMisplacedStatic, t.begin, t.end);
        section = wanted;
        section_start = false;
        continue;
      }
      if (!expect_name) Throw(kCompileBadParameter, t.begin, t.end);
      if (t.kind == Tok::kNumber) Throw(kCompileBadParameterStart, t.begin, t.end);
      if (t.kind != Tok::kIdent || t.text.find(u"::") != std::u16string::npos)
        Throw(kCompileBadParameter, t.begin, t.end);
      // One set serves all the sections, so a static may not repeat a parameter's name.
      if (!seen.insert(t.text).second) Throw(kCompileDuplicateParameter, t.begin, t.end);
      d.sections[section].push_back(t.text);
      expect_name = false;
      section_start = false;
    }
  }

  NodePtr ParseSeq() {
    NodePtr first = ParseAssign();
    // A lone expression is returned as it is; a kSeq node exists only when there is a comma.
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
    // The left side is parsed as an ordinary expression and checked afterwards, so `a+b = 1` fails
    // here because its left side is a sum.
    if (left->kind != NodeKind::kVar && left->kind != NodeKind::kIndex)
      Throw(kCompileBadAssignment, eq.begin, eq.end);
    // `(a) = 1` is refused, but a parenthesised element such as `(a[1]) = 1` is accepted.
    if (left->kind == NodeKind::kVar && left->parenthesised) Throw(kCompileBadAssignment, eq.begin, eq.end);
    // Catches a missing right side here so that the error points to the '=' and not to the token
    // after it.
    if (Peek().kind == Tok::kSemicolon || Peek().kind == Tok::kEnd || Peek().kind == Tok::kComma ||
        Peek().kind == Tok::kRParen || Peek().kind == Tok::kRBracket)
      Throw(kCompileBadAssignment, eq.begin, eq.end);
    // Recursion makes assignment right associative: `a = b = 1` is `a = (b = 1)`.
    NodePtr right = ParseAssign();
    NodePtr n = MakeNode(NodeKind::kAssign, left->begin, right->end);
    Adopt(*n, std::move(left));
    Adopt(*n, std::move(right));
    return n;
  }

  // A higher number binds tighter, and -1 ends the operand. The power operator is left out because
  // ParsePower handles it below the unary level.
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
      // Asking for one level more keeps equal operators left associative. In `a - b - c` the right
      // side is parsed with minimum 6, so it stops at the second minus (5) and the loop builds `(a
      // - b) - c`. In `a - b * c` the star (6) passes, so the product becomes the right side.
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
    // A sign with nothing to act on, as in `-)` or `-*`, is reported at the sign.
    if (!StartsOperand(Peek().kind)) Throw(kCompileBadUnary, t.begin, t.end);
    NodePtr operand = ParseUnary();
    // `-a^b` is refused as ambiguous; `-(a^b)` and `(-a)^b` pass. The flag set by ParsePrimary is
    // what tells the first two apart.
    if (t.kind == Tok::kMinus && operand->kind == NodeKind::kBinary && operand->op == Tok::kCaret &&
        !operand->parenthesised)
      Throw(kCompileUnaryBeforePower, t.begin, operand->end);
    if (t.kind == Tok::kMinus && operand->kind == NodeKind::kNumber) {  // a negative constant
      // The sign is folded into the number node, so `-5` is a single constant and `- -5` becomes
      // 5.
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
    // Going through ParseUnary also lets the exponent carry a sign, as in `2^-3`.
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
        // The indexed expression is the first child and the indices follow it. Each further
        // bracket wraps the result, so `a[1][2]` is an index of an index.
        NodePtr n = MakeNode(NodeKind::kIndex, e->begin, t.end);
        Adopt(*n, std::move(e));
        if (Peek().kind == Tok::kRBracket) {
          // E[]: the object without indices (the value of a number object).
          n->end = Peek().end;
          ++pos_;
          e = std::move(n);
          continue;
        }
        for (;;) {
          // ParseAssign and not ParseSeq, since a comma here separates indices.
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
        // Only a bare variable can be stepped: `a[1]++`, `(a)++` and `a++ ++` are errors.
        if (e->kind != NodeKind::kVar || e->parenthesised) Throw(kCompileBadIncrement, t.begin, t.end);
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
    // `&` takes a plain name that makes up the whole argument, so the next token must be a comma
    // or the closing parenthesis; `&a+1` and `&a[1]` fail.
    if (v.kind != Tok::kIdent || (Peek(1).kind != Tok::kComma && Peek(1).kind != Tok::kRParen))
      Throw(kCompileBadAddressOf, t.begin, v.end);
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
        if (Peek().kind == Tok::kRParen) Throw(kCompileEmptyBrackets, t.begin, Peek().end);
        NodePtr e = ParseSeq();
        if (Peek().kind != Tok::kRParen) Throw(kCompileSyntax, Peek().begin, Peek().end);
        // No node is made for parentheses. The inner node's range grows to include them and the
        // flag records them for the checks in ParseAssign, ParseUnary and ParsePostfix.
        e->begin = t.begin;
        e->end = Next().end;
        e->parenthesised = true;
        return e;
      }
      case Tok::kAt: {
        const Token& f = Peek();
        if (f.kind != Tok::kIdent) Throw(kCompileSyntax, t.begin, f.end);
        ++pos_;
        NodePtr n = MakeNode(NodeKind::kHandle, t.begin, f.end);
        n->name = f.text;
        return n;
      }
      case Tok::kAmp:
        Throw(kCompileBadAddressOf, t.begin, t.end);
      case Tok::kInc:
      case Tok::kDec: {
        const Token& v = Peek();
        // `++` needs a bare name after it. The next token is checked as well, because `++a[1]` or
        // `++f(x)` would otherwise step the name before the index or call is seen.
        if (v.kind != Tok::kIdent || Peek(1).kind == Tok::kLParen || Peek(1).kind == Tok::kLBracket)
          Throw(kCompileBadIncrement, t.begin, v.end);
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
          // Arguments go through ParseArgument, the one place where `&name` is accepted; elsewhere
          // an `&` that starts an operand ends in the error above.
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
      default:
        Throw(kCompileSyntax, t.begin, t.end);
    }
  }

  const std::vector<Token>& t_;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

// Keeps a stack of open brackets as pointers into the token vector, which must not change
// meanwhile.
void CheckBrackets(const std::vector<Token>& tokens) {
  std::vector<const Token*> open;
  for (const Token& t : tokens) {
    if (t.kind == Tok::kLParen || t.kind == Tok::kLBracket) {
      open.push_back(&t);
    } else if (t.kind == Tok::kRParen || t.kind == Tok::kRBracket) {
      Tok want = t.kind == Tok::kRParen ? Tok::kLParen : Tok::kLBracket;
      if (open.empty()) Throw(kCompileUnpairedBracket, t.begin, t.end);
      // A wrong closer is reported from the bracket it should have matched, so in `(a]` the range
      // covers all three characters.
      if (open.back()->kind != want) Throw(kCompileUnpairedBracket, open.back()->begin, t.end);
      open.pop_back();
    }
  }
  // Of several brackets left open, the last one opened is reported.
  if (!open.empty()) Throw(kCompileUnpairedBracket, open.back()->begin, open.back()->end);
}

std::vector<Item> ParseItems(const std::vector<Token>& tokens) { return Parser(tokens).ParseItems(); }

}  // namespace tavrix
