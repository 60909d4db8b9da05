// Errors a command may end with; the command wrapper shows their message.
// (The conversion error of a text that is not a number is in number_text.h.)
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace numora {

// An arithmetic fault: division by zero, an invalid operation, overflow.
class MathError : public std::runtime_error {
 public:
  enum class Kind { ZeroDivide, InvalidOp, Overflow, IntDivByZero };

  MathError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  explicit MathError(Kind kind) : MathError(kind, DefaultMessage(kind)) {}

  Kind kind() const { return kind_; }
  static std::string DefaultMessage(Kind kind);

 private:
  Kind kind_;
};

// Throws the MathError that the floating-point exception flags raised since
// the last std::feclearexcept report (division by zero, then invalid, then
// overflow); does nothing when none is raised. Clears the flags it reads.
void ThrowOnFloatFaults();

// A file that cannot be opened, created, read or written.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // `Cannot open file "path". reason` and `Cannot create file "path". reason`,
  // the reason being the system's text for errno_value.
  static FileError CannotOpen(std::string_view path, int errno_value);
  static FileError CannotCreate(std::string_view path, int errno_value);
};

}  // namespace numora
