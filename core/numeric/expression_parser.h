// TParser: compiles a formula such as SIN(X)+X^2/3 once and evaluates it
// many times for changing variable values, without allocating.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/numeric/expression_compiler.h"
#include "core/numeric/expression_errors.h"
#include "core/numeric/expression_operation.h"
#include "core/numeric/expression_program.h"

namespace numora {

class TCustomParser {
 public:
  TCustomParser();
  virtual ~TCustomParser() = default;
  TCustomParser(const TCustomParser&) = delete;
  TCustomParser& operator=(const TCustomParser&) = delete;

  const std::string& Expression() const { return expression_; }
  // Discards the previous operation list and compiles text (when not empty);
  // compile errors are EMathParserError descendants.
  void SetExpression(const std::string& text);

  // Runs the operation list; 0 without a compiled expression. Division by
  // zero, invalid operations and overflow raise MathError.
  // (The value comes back in a 64-bit register: a caller that narrows it
  // again never takes it through the 80-bit unit.)
  long double Value() { return program_.Run(); }

  // Sets a variable's cell, entering a new one when the name is unknown.
  // New variables must be set before a formula that uses them is compiled.
  double* SetVariable(const std::string& name, double value);

  // Numbers use "." when true, the locale's decimal separator otherwise.
  bool PascalNumberformat = true;
  // When set, compile errors are handed to it instead of being raised.
  std::function<void(const EMathParserError&)> OnParserError;

  // The compiled operations in run order (numbers and variables included).
  const std::vector<Operation>& Operations() const { return list_.operations; }

 protected:
  void AddVariable(const std::string& name, double* cell);

 private:
  std::string expression_;
  VariableTable variables_;
  FunctionTable one_argument_;
  FunctionTable two_argument_;
  std::deque<double> own_cells_;  // cells of the variables entered by SetVariable
  OperationList list_;
  StepProgram program_;  // list_'s working operations laid out for running
};

// The parser with the variables A, B, C, D, E, X, Y and T.
class TParser : public TCustomParser {
 public:
  TParser();

  double A = 0, B = 0, C = 0, D = 0, E = 0, X = 0, Y = 0, T = 0;
};

}  // namespace numora
