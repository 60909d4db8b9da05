/*
 * Builds the messages that MathError and FileError carry and turns raised floating-point flags
 * into a thrown MathError. Integer division by zero sets no such flag, so ThrowOnFloatFaults does
 * not report that kind.
 */
#include "platform/errors.h"

#include <cfenv>
#include <cstring>

namespace numora {

std::string MathError::DefaultMessage(Kind kind) {
  switch (kind) {
    case Kind::ZeroDivide:
      return "Floating point division by zero";
    case Kind::InvalidOp:
      return "Invalid floating point operation";
    case Kind::Overflow:
      return "Floating point overflow";
    case Kind::IntDivByZero:
      return "Division by zero";
  }
  return "Floating point error";
}

void ThrowOnFloatFaults() {
  const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (!raised) return;
  // All three flags are cleared before any throw, so when invalid and overflow are both raised,
  // invalid is thrown and the overflow is dropped rather than reported by the next call.
  std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (raised & FE_DIVBYZERO) throw MathError(MathError::Kind::ZeroDivide);
  if (raised & FE_INVALID) throw MathError(MathError::Kind::InvalidOp);
  throw MathError(MathError::Kind::Overflow);
}

namespace {
std::string Reason(int errno_value) { return std::strerror(errno_value); }
}  // namespace

FileError FileError::CannotOpen(std::string_view path, int errno_value) {
  return FileError("Cannot open file \"" + std::string(path) + "\". " + Reason(errno_value));
}

FileError FileError::CannotCreate(std::string_view path, int errno_value) {
  return FileError("Cannot create file \"" + std::string(path) + "\". " + Reason(errno_value));
}

}  // namespace numora
