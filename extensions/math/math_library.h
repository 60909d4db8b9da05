// The math library (QnMath32W): its description for the shared entry
// pattern and its one full-name buffer ("math::" and a name part of 24
// characters, terminator included).
#pragma once

#include "extensions/common/extension_library.h"

namespace numora::math {

ext::ExtensionLibrary& Library();

// "math::" followed by the name, in the library's full-name buffer (valid
// until the next call).
const char16_t* FullName(const char16_t* name);

}  // namespace numora::math
