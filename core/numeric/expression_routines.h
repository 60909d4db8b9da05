// What each kind of operation computes, and the evaluator's function tables.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/numeric/expression_operation.h"

namespace numora {

// The routine of an operator kind (2 .. 13); EParserInternalError otherwise.
OperationRoutine KindRoutine(int kind);

// The 64-bit library routine a one-argument function's routine calls and
// stores unchanged; null for the others.
using LibraryFunction = double (*)(double);
LibraryFunction LibraryFunctionOf(OperationRoutine routine);

// Whether a routine does more than compute its result from its operands:
// draws random numbers, or raises an error of its own.
bool HasEffectsOfItsOwn(OperationRoutine routine);

// The function tables in the order they are filled.
const std::vector<std::pair<std::string, OperationRoutine>>& OneArgumentFunctions();
const std::vector<std::pair<std::string, OperationRoutine>>& TwoArgumentFunctions();

// base to the power trunc(exponent), by squaring and multiplying in 80 bits;
// MathError (overflow) when a negative power's product overflows.
long double IntPower(long double base, long double exponent);

}  // namespace numora
