// The one export of QnMath32W.
#include <cstdint>

#include "extensions/math/math_library.h"

// Hands its three arguments unchanged to the module's library object and returns whatever code
// that gives back.
extern "C" __attribute__((visibility("default"))) int32_t QnDll32W(void* engine, int32_t flag,
                                                                   const char16_t* parameter) {
  return numora::math::Library().Entry(engine, flag, parameter);
}
