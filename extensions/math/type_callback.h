// The type callback of the math module's three object types: the engine
// calls it for + - * / ^ with an object operand (codes 4..8), for an
// object's information text (31) and for element writes (32) and reads (33).
#pragma once

#include <cstdint>

namespace numora::math {

enum CallbackCode : int32_t {
  kCodeAdd = 4,
  kCodeSubtract = 5,
  kCodeMultiply = 6,
  kCodeDivide = 7,
  kCodePower = 8,
  kCodeInformation = 31,
  kCodeSet = 32,
  kCodeGet = 33,
};

// The information text written for code 31.
extern const char16_t* const kInformationText;

// Returns 1 after an arithmetic operator, 0 otherwise; the value goes to
// *result (0 after a run error; unchanged for an unknown code).
int32_t MathTypeCallback(int32_t m, double* xx, void* caller, double* result, void* unused, int32_t code);

}  // namespace numora::math
