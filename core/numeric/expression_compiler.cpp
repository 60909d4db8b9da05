#include "core/numeric/expression_compiler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/numeric/expression_errors.h"
#include "core/numeric/expression_routines.h"
#include "platform/blanks.h"
#include "platform/errors.h"
#include "platform/number_text.h"

namespace numora {

namespace {

constexpr int kMaxLevel = 20;
constexpr int kMaxOperationsPerLevel = 50;
constexpr int kMaxTermNesting = 2000;
// Longer formulas are refused: within the limits on levels and operations
// no formula needs this many characters.
constexpr std::size_t kMaxFormulaLength = 8192;
constexpr double kPi = 3.14159265358979323846;

// The forms of a term, in the order they are tried.
enum Form : std::uint8_t {
  kNone,
  kNumber,
  kVariable,
  kNegation,
  kSum,
  kDifference,
  kProduct,
  kIntDiv,
  kMod,
  kRealDiv,
  kPower,
  kCall1,
  kCall2,
  kBracketed,
};

constexpr std::uint16_t Bit(Form f) { return static_cast<std::uint16_t>(1u << f); }
constexpr std::uint16_t kAnyTerm = static_cast<std::uint16_t>(((1u << (kBracketed + 1)) - 1) & ~1u);
constexpr std::uint16_t kAtom = Bit(kNumber) | Bit(kVariable) | Bit(kBracketed) | Bit(kCall1) | Bit(kCall2);
constexpr std::uint16_t kQuotient = Bit(kIntDiv) | Bit(kMod) | Bit(kRealDiv);
// What may follow a unary minus, and the operands of the binary forms.
constexpr std::uint16_t kNegatable =
    Bit(kBracketed) | Bit(kVariable) | Bit(kPower) | Bit(kCall1) | Bit(kCall2);
constexpr std::uint16_t kSumLeft = kAnyTerm & ~Bit(kSum);
constexpr std::uint16_t kSumRight = kAnyTerm & ~Bit(kNegation);
constexpr std::uint16_t kDifferenceRight = kAtom | Bit(kPower) | Bit(kProduct) | kQuotient;
constexpr std::uint16_t kFactorLeft = kAtom | Bit(kPower) | Bit(kNegation) | kQuotient;
constexpr std::uint16_t kProductRight = kAtom | Bit(kPower) | Bit(kProduct) | kQuotient;
constexpr std::uint16_t kQuotientRight = kAtom | Bit(kPower);
constexpr std::uint16_t kPowerOperand = kAtom;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "PI", "-PI" or the fixed format: sign, digits, separator and fraction
// (both optional), exponent.
bool IsNumberText(std::string_view t, char separator) {
  if (t == "PI" || t == "-PI") return true;
  std::size_t k = 0, digits = 0;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
  while (k < t.size() && IsDigit(t[k])) ++k, ++digits;
  if (digits == 0) return false;  // digits come first: ".5" is no number
  if (k < t.size() && t[k] == separator) {
    ++k;
    while (k < t.size() && IsDigit(t[k])) ++k;
  }
  if (k < t.size() && t[k] == 'E') {
    ++k;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    std::size_t exponent = 0;
    while (k < t.size() && IsDigit(t[k])) ++k, ++exponent;
    if (exponent == 0) return false;
  }
  return k == t.size();
}

// The constant of a number text; one beyond the range of its 64-bit cell is
// the evaluator's overflow, raised while compiling, and one that is not 0 but
// too small for the cell is refused with the conversion error of a cell.
double NumberValue(std::string_view t, char separator) {
  if (t == "PI") return kPi;
  if (t == "-PI") return -kPi;
  std::string text(t);
  if (separator != '.') std::replace(text.begin(), text.end(), separator, '.');
  // The text has the form of a number; only its size can be refused: one
  // too small for its cell, which would make it 0, as a cell's text is.
  if (IsTooSmallNumber(text)) throw ConversionError(InvalidFloatMessage(t));
  long double value = 0;
  try {
    value = StrToFloat(text);
  } catch (const ConversionError&) {
    throw MathError(MathError::Kind::Overflow);
  }
  const double cell = static_cast<double>(value);
  if (std::isinf(cell)) throw MathError(MathError::Kind::Overflow);
  return cell;
}

struct Entry {
  Form form = kNone;
  int split = -1;  // operator, "(" of a one-argument call, "," of a two-argument call
};

struct Node {
  int kind = 0;
  int level = 0;
  int first = -1, second = -1;
  double constant = 0;
  const double* variable = nullptr;
  OperationRoutine routine = nullptr;
};

class Compiler {
 public:
  Compiler(std::string text, const CompileTables& tables) : s_(std::move(text)), tables_(tables) {
    depth_.resize(s_.size() + 1);
    close_.assign(s_.size(), -1);
    std::vector<int> open;
    for (std::size_t k = 0; k < s_.size(); ++k) {
      depth_[k + 1] = depth_[k] + (s_[k] == '(') - (s_[k] == ')');
      if (s_[k] == '(') open.push_back(static_cast<int>(k));
      if (s_[k] == ')' && !open.empty()) {
        close_[open.back()] = static_cast<int>(k);
        open.pop_back();
      }
    }
    memo_.reserve(std::min<std::size_t>(s_.size(), 1 << 14) * 4 + 16);
  }

  OperationList Run();

 private:
  // The form of the term [i, j) that would lie at `level` of the tree. A
  // term's form does not depend on its level, but telling it needs the forms
  // of its parts one level deeper (brackets add none): a term that needs
  // parts below the deepest level is refused at once, as building it would
  // be. Only terms that fit no form anyway are refused for their depth
  // rather than their syntax.
  Entry Classify(int i, int j, int level) {
    const std::uint64_t key = static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint32_t>(j);
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    if (level > kMaxLevel) throw ETooManyNestings();
    // Brackets nested by the thousand could never be compiled in the stack.
    if (nesting_ >= kMaxTermNesting) throw ETooManyNestings();
    ++nesting_;
    const Entry e = Decide(i, j, level);
    --nesting_;
    memo_.emplace(key, e);
    return e;
  }
  bool Fits(int i, int j, std::uint16_t mask, int level) {
    return (mask & Bit(Classify(i, j, level).form)) != 0;
  }
  bool Balanced(int i, int j) const { return depth_[j] == depth_[i]; }
  std::string_view Text(int i, int j) const { return std::string_view(s_).substr(i, j - i); }

  // Operators outside brackets in a term, which bound where its splits can
  // lie. A counted sign is a "+" or "-" not after "*", "/", "^", "E", DIV or
  // MOD; a sure "+" is besides not after "+" or "-". In a valid term:
  // - an atom, power, product or quotient has a counted sign at most as its
  //   first character;
  // - a term with a sure "+" is a sum;
  // - factors of products and quotients hold no "*";
  // - the right part of a quotient holds no "*", "/", DIV, MOD; of a power
  //   also no "^".
  // A "," outside brackets belongs to no term: the scan stops there.
  struct Bounds {
    int last_sign = -1, first_sure_plus = -1, first_star = -1, last_factor = -1, last_power = -1;
    bool comma = false;
  };
  Bounds TopBounds(int i, int j) const {
    Bounds b;
    for (int q = i; q < j; ++q) {
      const char c = s_[q];
      if (c == ',') {
        b.comma = true;
        break;
      }
      if (c == '(') {
        // A valid term is properly nested: nothing inside a pair is a split.
        q = close_[q];
        if (q < 0 || q >= j) break;
      } else if (c == '+' || c == '-') {
        if (q == i) continue;
        const char before = s_[q - 1];
        if (std::string_view("*/^EVD").find(before) != std::string_view::npos) continue;
        b.last_sign = q;
        if (c == '+' && before != '+' && before != '-' && b.first_sure_plus < 0) b.first_sure_plus = q;
      } else if (c == '*' || c == '/') {
        if (c == '*' && b.first_star < 0) b.first_star = q;
        b.last_factor = q;
      } else if (c == '^') {
        b.last_power = q;
      } else if ((c == 'D' || c == 'M') && q + 3 <= j &&
                 (Text(q, q + 3) == "DIV" || Text(q, q + 3) == "MOD")) {
        b.last_factor = q;
      }
    }
    return b;
  }

  // Binary form at the operator op (one or three characters): the first
  // position in [from, to) from the left whose parts fit; -1 when none.
  int FindSplit(int i, int j, std::string_view op, int from, int to, std::uint16_t left,
                std::uint16_t right, int level) {
    const int w = static_cast<int>(op.size());
    to = std::min(to, j - w + 1);
    for (int p = i; p < to; ++p) {
      if (s_[p] == '(') {
        p = close_[p];
        if (p < 0 || p >= j) break;
        continue;
      }
      if (p < from || s_[p] != op[0] || (w > 1 && Text(p, p + w) != op)) continue;
      if (!Balanced(i, p) || !Balanced(p + w, j)) continue;
      if (Fits(i, p, left, level + 1) && Fits(p + w, j, right, level + 1)) return p;
    }
    return -1;
  }

  Entry Decide(int i, int j, int level);
  int Build(int i, int j, int level);
  [[noreturn]] void RaiseSyntaxError(int i, int j) const;

  std::string s_;
  const CompileTables& tables_;
  std::vector<int> depth_;  // "(" minus ")" before each position
  std::vector<int> close_;  // the matching ")" of each "(", or -1
  std::unordered_map<std::uint64_t, Entry> memo_;
  std::vector<Node> nodes_;
  int per_level_[kMaxLevel + 1] = {};
  int nesting_ = 0;  // terms being classified inside one another
};

Entry Compiler::Decide(int i, int j, int level) {
  if (i >= j) return {};
  // No term starts or ends with these; saves trying splits.
  const char head = s_[i], tail = s_[j - 1];
  const char separator = tables_.decimal_separator;
  if ((head != separator && std::string_view("*/^),").find(head) != std::string_view::npos) ||
      (tail != separator && std::string_view("+-*/^(,").find(tail) != std::string_view::npos))
    return {};

  const std::string_view t = Text(i, j);
  if (IsNumberText(t, separator)) return {kNumber};
  if (tables_.variables.find(t) != tables_.variables.end()) return {kVariable};
  if (head == '-' && Fits(i + 1, j, kNegatable, level + 1)) return {kNegation, i};

  // Splits the parts of which cannot fit (see Bounds) are passed over; the
  // first split that fits is still the first from the left.
  const Bounds b = TopBounds(i, j);
  if (b.comma) return {};
  constexpr int kEnd = 1 << 30;
  const int sure_plus = b.first_sure_plus < 0 ? kEnd : b.first_sure_plus + 1;
  const int star = b.first_star < 0 ? kEnd : b.first_star + 1;
  int p;
  if ((p = FindSplit(i, j, "+", i + 1, sure_plus, kSumLeft, kSumRight, level)) >= 0) return {kSum, p};
  if ((p = FindSplit(i, j, "-", std::max(i + 1, b.last_sign - 1), sure_plus, kSumLeft, kDifferenceRight, level)) >=
      0)
    return {kDifference, p};
  if (b.first_sure_plus < 0) {
    const int after_sign = b.last_sign - 2;  // a quotient's or power's right part holds no counted sign
    if ((p = FindSplit(i, j, "*", b.last_sign - 1, star, kFactorLeft, kProductRight, level)) >= 0)
      return {kProduct, p};
    const int quotient = std::max(after_sign, b.last_factor);
    if ((p = FindSplit(i, j, "DIV", quotient, star, kFactorLeft, kQuotientRight, level)) >= 0) return {kIntDiv, p};
    if ((p = FindSplit(i, j, "MOD", quotient, star, kFactorLeft, kQuotientRight, level)) >= 0) return {kMod, p};
    if ((p = FindSplit(i, j, "/", quotient, star, kFactorLeft, kQuotientRight, level)) >= 0) return {kRealDiv, p};
    const int power = std::max({after_sign, b.last_factor + 1, b.last_power});
    if ((p = FindSplit(i, j, "^", power, kEnd, kPowerOperand, kPowerOperand, level)) >= 0) return {kPower, p};
  }

  if (tail == ')') {
    const std::size_t open = t.find('(');
    if (open != std::string_view::npos && open > 0) {
      const int k = i + static_cast<int>(open);
      const std::string_view name = Text(i, k);
      if (tables_.one_argument.find(name) != tables_.one_argument.end()) {
        if (Fits(k + 1, j - 1, kAnyTerm, level + 1)) return {kCall1, k};
      } else if (tables_.two_argument.find(name) != tables_.two_argument.end()) {
        for (int c = k + 1; c < j - 1; ++c) {
          if (s_[c] != ',' || !Balanced(k + 1, c) || !Balanced(c + 1, j - 1)) continue;
          if (Fits(k + 1, c, kAnyTerm, level + 1) && Fits(c + 1, j - 1, kAnyTerm, level + 1)) return {kCall2, c};
        }
      }
    }
    if (head == '(' && Fits(i + 1, j - 1, kAnyTerm, level)) return {kBracketed};
  }
  return {};
}

// A term that fits no form has had every split of every form tried; the
// message shows the parts of the last one (parts with as many "(" as ")").
void Compiler::RaiseSyntaxError(int i, int j) const {
  int l0 = -1, l1 = 0, r0 = 0, r1 = 0;
  // Splits of [lo, hi) at op, from position first on.
  auto scan = [&](std::string_view op, int lo, int hi, int first) {
    const int w = static_cast<int>(op.size());
    for (int p = first; p + w <= hi; ++p)
      if (Text(p, p + w) == op && Balanced(lo, p) && Balanced(p + w, hi)) {
        l0 = lo;
        l1 = p;
        r0 = p + w;
        r1 = hi;
      }
  };
  scan("+", i, j, i + 1);
  scan("-", i, j, i + 1);
  for (std::string_view op : {"*", "DIV", "MOD", "/", "^"}) scan(op, i, j, i);
  if (j - i >= 2 && s_[j - 1] == ')') {
    const std::size_t open = Text(i, j).find('(');
    if (open != std::string_view::npos && open > 0 &&
        tables_.two_argument.find(Text(i, i + static_cast<int>(open))) != tables_.two_argument.end()) {
      const int k = i + static_cast<int>(open);
      scan(",", k + 1, j - 1, k + 1);
    }
  }
  if (l0 >= 0) throw ESyntaxError(std::string(Text(l0, l1)), std::string(Text(r0, r1)));
  throw ESyntaxError(std::string(Text(i, j)));
}

int Compiler::Build(int i, int j, int level) {
  while (Classify(i, j, level).form == kBracketed) ++i, --j;
  if (level > kMaxLevel) throw ETooManyNestings();
  if (++per_level_[level] > kMaxOperationsPerLevel) throw EExpressionTooComplex();

  const Entry e = Classify(i, j, level);
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(Node{});
  nodes_[index].level = level;
  Node n;
  n.level = level;
  const int p = e.split;
  switch (e.form) {
    case kNumber:
      n.kind = 0;
      n.constant = NumberValue(Text(i, j), tables_.decimal_separator);
      break;
    case kVariable:
      n.kind = 1;
      n.variable = tables_.variables.find(Text(i, j))->second;
      break;
    case kNegation:
      n.kind = 2;
      n.first = Build(i + 1, j, level + 1);
      break;
    case kSum:
    case kDifference:
    case kProduct:
    case kRealDiv:
    case kPower:
      n.kind = e.form == kSum          ? 3
               : e.form == kDifference ? 4
               : e.form == kProduct    ? 5
               : e.form == kRealDiv    ? 6
                                       : 10;
      n.first = Build(i, p, level + 1);
      n.second = Build(p + 1, j, level + 1);
      if (e.form == kPower && nodes_[n.second].kind == 0) {
        const double v = nodes_[n.second].constant;
        n.kind = v == 2 ? 11 : v == 3 ? 12 : v == 4 ? 13 : std::trunc(v) == v ? 9 : 10;
      }
      break;
    case kIntDiv:
    case kMod:
      n.kind = e.form == kMod ? 7 : 8;
      n.first = Build(i, p, level + 1);
      n.second = Build(p + 3, j, level + 1);
      break;
    case kCall1:
      n.kind = 14;
      n.routine = tables_.one_argument.find(Text(i, p))->second;
      n.first = Build(p + 1, j - 1, level + 1);
      break;
    case kCall2: {
      const int k = i + static_cast<int>(Text(i, j).find('('));
      n.kind = 15;
      n.routine = tables_.two_argument.find(Text(i, k))->second;
      n.first = Build(k + 1, p, level + 1);
      n.second = Build(p + 1, j - 1, level + 1);
      break;
    }
    default:
      throw EParserInternalError();
  }
  nodes_[index] = n;
  return index;
}

OperationList Compiler::Run() {
  int i = 0, j = static_cast<int>(s_.size());
  while (j - i >= 2 && s_[i] == '(' && s_[j - 1] == ')' && Fits(i + 1, j - 1, kAnyTerm, 0)) ++i, --j;
  if (Classify(i, j, 0).form == kNone) RaiseSyntaxError(i, j);
  Build(i, j, 0);

  // Deepest level first, creation order within a level, the top term last.
  std::vector<int> order(nodes_.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return nodes_[a].level > nodes_[b].level; });

  OperationList list;
  list.cells.resize(nodes_.size());
  auto cell_of = [&](int k) -> double* {
    return nodes_[k].kind == 1 ? const_cast<double*>(nodes_[k].variable) : &list.cells[k];
  };
  list.operations.reserve(nodes_.size());
  for (int k : order) {
    const Node& n = nodes_[k];
    Operation op;
    op.kind = n.kind;
    op.level = n.level;
    op.result = cell_of(k);
    if (n.kind == 0) list.cells[k] = n.constant;
    if (n.first >= 0) op.first = cell_of(n.first);
    if (n.second >= 0) op.second = cell_of(n.second);
    if (n.kind >= 2) op.routine = n.kind >= 14 ? n.routine : KindRoutine(n.kind);
    list.operations.push_back(op);
    if (op.routine) list.steps.push_back(op);
  }
  list.value = list.operations.back().result;
  return list;
}

}  // namespace

OperationList CompileFormula(std::string_view text, const CompileTables& tables) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  s = std::string(Trimmed(s));
  if (HasBlank(s)) throw EExpressionHasBlanks();
  long balance = 0;
  for (char c : s) balance += (c == '(') - (c == ')');
  if (balance > 0) throw EMissMatchingBracket(')');
  if (balance < 0) throw EMissMatchingBracket('(');
  if (s.size() <= kMaxFormulaLength) return Compiler(std::move(s), tables).Run();
  // A longer formula is too complex. Most cross the nesting limit within
  // their first terms, and the compile, which stops there, names that.
  try {
    Compiler(std::move(s), tables).Run();
  } catch (const ETooManyNestings&) {
    throw;
  } catch (const std::exception&) {
  }
  throw EExpressionTooComplex();
}

}  // namespace numora
