// Emits the bytecode of one function from its expression tree.
#pragma once

#include <map>
#include <string>

#include "outside/engine/kernel/program.h"
#include "outside/engine/kernel/registry.h"
#include "outside/engine/kernel/syntax_tree.h"

namespace tavrix {

// `functions` maps the module's definition names to their numbers (1..N, the
// Function objects already in module.functions), `commons` the common names to
// their slots in module.commons. `def` is null for a top-level expression.
// Throws CompileFailure.
void GenerateFunction(Module& module, const Registry& registry,
                      const std::map<std::u16string, int32_t>& functions,
                      const std::map<std::u16string, int32_t>& commons, Function& f, const Definition* def,
                      const Node& body);

}  // namespace tavrix
