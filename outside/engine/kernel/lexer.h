// Splits script source (UTF-16) into tokens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrix {

enum class Tok : uint8_t {
  kEnd,
  kNumber,
  kIdent,
  kString,
  kLParen,
  kRParen,
  kLBracket,
  kRBracket,
  kComma,
  kSemicolon,
  kColon,
  kAssign,
  kEq,
  kNe,
  kLt,
  kGt,
  kLe,
  kGe,
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kCaret,
  kNot,
  kAndAnd,
  kOrOr,
  kInc,
  kDec,
  kAmp,
  kAt,
};

struct Token {
  Tok kind = Tok::kEnd;
  int32_t begin = 0;  // UTF-16 positions, end inclusive
  int32_t end = 0;
  double number = 0;
  int32_t string_index = 0;  // kString: index of the first character in the string table
  std::u16string text;       // kIdent: the name, "a::b" for a qualified one
};

struct CompileError {
  int32_t code = 0;
  int32_t begin = -1;
  int32_t end = -1;
};

// Appends every string literal to `strings` (each followed by a zero). Returns
// false and fills `error` on a lexical fault.
bool Tokenize(const std::u16string& source, std::vector<Token>& tokens, std::u16string& strings,
              CompileError& error);

}  // namespace tavrix
