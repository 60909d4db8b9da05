// The qnopt module as an engine extension library: what it binds, the
// functions and constants it registers under "qnopt::", and its entry.
#pragma once

#include "extensions/common/extension_library.h"

namespace numora::qnopt {

ext::ExtensionLibrary& Library();

}  // namespace numora::qnopt
