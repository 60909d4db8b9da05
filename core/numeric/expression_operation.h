// One step of a compiled formula and the tables the compiler looks names up in.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace numora {

struct Operation;
// Computes the operation, stores its result cell and returns the result.
using OperationRoutine = double (*)(const Operation&);

// Kinds: 0 number, 1 variable, 2 negation, 3 sum, 4 difference, 5 product,
// 6 quotient, 7 MOD, 8 DIV, 9 whole power, 10 real power, 11 square,
// 12 cube, 13 fourth power, 14 one-argument function, 15 two-argument function.
struct Operation {
  OperationRoutine routine = nullptr;  // null for numbers and variables
  const double* first = nullptr;
  const double* second = nullptr;
  double* result = nullptr;
  int kind = 0;
  int level = 0;
};

// Names compared without regard to (ASCII) case.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

using VariableTable = std::map<std::string, double*, NameLess>;
using FunctionTable = std::map<std::string, OperationRoutine, NameLess>;

}  // namespace numora
