// Turns tokens into definitions and top-level expressions.
#pragma once

#include <vector>

#include "outside/engine/kernel/lexer.h"
#include "outside/engine/kernel/syntax_tree.h"

namespace tavrix {

// The brackets of the token stream must pair up (code 2).
void CheckBrackets(const std::vector<Token>& tokens);

// The module's items in source order; throws CompileFailure.
std::vector<Item> ParseItems(const std::vector<Token>& tokens);

}  // namespace tavrix
