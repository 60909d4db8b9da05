// The math module's registration tables: its script functions and its real
// constants, in registration order, each ending with an empty name.
#pragma once

#include <string_view>

#include "extensions/common/extension_library.h"

namespace numora::math {

extern const ext::FunctionEntry kMathFunctions[];
extern const ext::RealConstantEntry kMathRealConstants[];

// The entry point of a function of the table by its name (without the
// module prefix); null when the table has no such function.
TvxFunction FindMathFunction(std::u16string_view name);

}  // namespace numora::math
