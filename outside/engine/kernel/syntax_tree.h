// The expression tree the parser builds and the code generator walks, and
// the way both report a compile error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "outside/engine/compile_error_codes.h"
#include "outside/engine/kernel/lexer.h"

namespace tavrix {

constexpr int kMaxNesting = 768;     // guarded parser calls: three per bracket level
constexpr int kMaxTreeDepth = 2000;  // height of an expression tree (a long sum is a deep tree)

// Thrown inside the compiler; CompileModule turns it into its result.
struct CompileFailure {
  CompileError error;
};

[[noreturn]] inline void Throw(CompileErrorCode code, int32_t begin, int32_t end) {
  throw CompileFailure{{code, begin, end}};
}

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

inline NodePtr MakeNode(NodeKind kind, int32_t begin, int32_t end) {
  auto n = std::make_unique<Node>();
  n->kind = kind;
  n->begin = begin;
  n->end = end;
  return n;
}

inline void Adopt(Node& parent, NodePtr kid) {
  if (kid->depth + 1 > parent.depth) parent.depth = kid->depth + 1;
  if (parent.depth > kMaxTreeDepth) Throw(kCompileTooLong, parent.begin, parent.end);
  parent.kids.push_back(std::move(kid));
}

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

}  // namespace tavrix
