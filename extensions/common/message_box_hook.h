// The one way an extension library shows a message box: the host publishes a
// function under the engine key "QnMessageBox" (key type -256) and the
// libraries call it, so they stay free of any window toolkit and a test can
// answer the boxes itself. Without the key no box is shown.
#pragma once

#include <cstdint>

extern "C" {

// text and caption are UTF-16; style = one of the icons below, plus
// kMessageBoxOwnedByFocus when the window that has the focus owns the box
// (otherwise it has no owner). The box has the single button OK.
typedef int32_t (*QnMessageBoxHook)(const char16_t* text, const char16_t* caption, int32_t style);

}  // extern "C"

namespace numora::ext {

inline constexpr const char* kMessageBoxKey = "QnMessageBox";
inline constexpr int32_t kMessageBoxKeyLength = 12;

enum : int32_t {
  kMessageBoxIconNone = 0,
  kMessageBoxIconInformation = 1,
  kMessageBoxIconQuestion = 2,
  kMessageBoxOwnedByFocus = 0x100,
};

// Shows a box through the host's hook (looked up with the bound SearchKey);
// false when there is no hook.
bool ShowMessageBox(const char16_t* text, const char16_t* caption, int32_t style);

}  // namespace numora::ext
