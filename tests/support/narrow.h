// A UTF-16 text as UTF-8, for the messages of checks that fail. The tests
// that use it link numora_platform_core, the home of the conversion.
#pragma once

#include <string>
#include <string_view>

#include "platform/utf16_convert.h"

namespace numora {

inline std::string Narrow(std::u16string_view text) { return Utf16ToUtf8(text); }

}  // namespace numora
