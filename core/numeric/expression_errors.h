// Errors raised while compiling a formula for TParser; what() is the text the
// command shows.
#pragma once

#include <stdexcept>
#include <string>

namespace numora {

class EMathParserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EExpressionHasBlanks : public EMathParserError {
 public:
  EExpressionHasBlanks() : EMathParserError("表达式中不许有空格") {}
};

// missing is the bracket that is short: ')' when there are more "(" than ")".
class EMissMatchingBracket : public EMathParserError {
 public:
  explicit EMissMatchingBracket(char missing)
      : EMathParserError(std::string("表达式: (\"") + missing + "\") 缺少括号") {}
};

class ESyntaxError : public EMathParserError {
 public:
  explicit ESyntaxError(const std::string& term) : EMathParserError("错误的表达式:\r" + term) {}
  ESyntaxError(const std::string& left, const std::string& right)
      : EMathParserError("错误的表达式:\r" + left + "\r" + right) {}
};

class ETooManyNestings : public EMathParserError {
 public:
  ETooManyNestings() : EMathParserError("表达式包含太多的嵌套") {}
};

class EExpressionTooComplex : public EMathParserError {
 public:
  EExpressionTooComplex() : EMathParserError("表达式太复杂") {}
};

class EBadName : public EMathParserError {
 public:
  explicit EBadName(const std::string& name) : EMathParserError(name) {}
};

class EParserInternalError : public EMathParserError {
 public:
  EParserInternalError() : EMathParserError("TParser 内部错误") {}
};

}  // namespace numora
