// Compiles a module's source into bytecode (see program.h).
#pragma once

#include <memory>
#include <string>

#include "outside/engine/kernel/lexer.h"
#include "outside/engine/kernel/program.h"
#include "outside/engine/kernel/registry.h"

namespace tavrix {

// Longest source the compiler accepts, in UTF-16 characters.
constexpr size_t kMaxSourceLength = 1u << 22;

// Returns null and fills `error` (code of the host's table, offending range)
// when the source does not compile.
std::unique_ptr<Module> CompileModule(const std::u16string& source, const Registry& registry,
                                      CompileError& error);

}  // namespace tavrix
