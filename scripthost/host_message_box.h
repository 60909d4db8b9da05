// The message-box hook the host gives the extension libraries (published
// under the engine key "QnMessageBox"): shows the box through the UI service,
// on the GUI thread, owned by the window that has the focus when asked.
#pragma once

#include <cstdint>

namespace numora {

extern "C" int32_t HostMessageBox(const char16_t* text, const char16_t* caption, int32_t style);

}  // namespace numora
