// Turns formula text into the operation list TParser runs.
#pragma once

#include <string_view>
#include <vector>

#include "core/numeric/expression_operation.h"

namespace numora {

struct OperationList {
  std::vector<double> cells;          // constants and intermediate results
  std::vector<Operation> operations;  // every operation in run order
  std::vector<Operation> steps;       // the operations that do work, in run order
  const double* value = nullptr;      // result cell of the last operation
};

struct CompileTables {
  const VariableTable& variables;
  const FunctionTable& one_argument;
  const FunctionTable& two_argument;
  char decimal_separator = '.';
};

// Compiles text (as typed); raises the EMathParserError descendants.
OperationList CompileFormula(std::string_view text, const CompileTables& tables);

}  // namespace numora
