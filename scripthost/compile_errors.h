// The texts of the engine's compile-error codes, as the result pane shows them.
#pragma once

#include <cstdint>
#include <string_view>

namespace numora {

// The text of a code; empty for a code without one (0 included).
std::u16string_view CompileErrorText(int32_t code);

}  // namespace numora
