/*
 * Checks how a command's failure reaches the user: RunCommand calls the function it is given,
 * turns whatever that throws into one error box and returns false. ErrorBoxText shapes the message
 * on the way, and ThrowOnFloatFaults turns pending floating-point flags into exceptions that
 * RunCommand then reports. Each test installs a ScriptedUi for its scope, and expected boxes must
 * be queued on it before the command runs.
 */
#include "platform/command_runner.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>

#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

TEST(ErrorBoxText, AddsAFullStopLikeTheDefaultHandler) {
  // A full stop follows a letter or a Chinese character. Text ending in a blank or in punctuation
  // stays as it is, and an empty message stays empty.
  const struct {
    const char* message;
    const char* text;
  } cases[] = {{"", ""},
               {"Floating point overflow", "Floating point overflow."},
               {"done.", "done."},
               {"trailing blank ", "trailing blank "},
               {"表达式太复杂", "表达式太复杂."},
               {"注意!", "注意!"},
               {"(a)", "(a)"},
               {"x-", "x-"},
               {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."}};
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

TEST(RunCommand, ACommandThatEndsNormallyShowsNothing) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  int runs = 0;
  EXPECT_TRUE(RunCommand([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ui.Log().empty());
}

TEST(RunCommand, EveryErrorEndsTheCommandInTheDefaultErrorBox) {
  const struct {
    const char* name;
    std::function<void()> fail;
    std::string shown;
  } cases[] = {
      {"conversion", [] { StrToFloat("1,5"); }, "'1,5' is not a valid floating point value."},
      {"integer", [] { StrToInt("x"); }, "'x' is not a valid integer value."},
      {"zero divide", [] { throw MathError(MathError::Kind::ZeroDivide); },
       "Floating point division by zero."},
      {"invalid op", [] { throw MathError(MathError::Kind::InvalidOp); },
       "Invalid floating point operation."},
      {"overflow", [] { throw MathError(MathError::Kind::Overflow); }, "Floating point overflow."},
      {"div", [] { throw MathError(MathError::Kind::IntDivByZero); }, "Division by zero."},
      {"file", [] { throw FileError::CannotCreate("/x/Text.Txt", ENOENT); },
       "Cannot create file \"/x/Text.Txt\". No such file or directory."},
      {"other", [] { throw std::runtime_error("表达式太复杂"); }, "表达式太复杂."},
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
      {"not an exception class", [] { throw 42; }, "Unknown error."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    ScopedUi installed(ui);
    // The box is compared whole: text, caption, buttons and icon. The last argument is the answer
    // the script gives, and Verify afterwards fails if the box was not shown.
    ui.ExpectMessage(c.shown, "Numora", MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok);
    bool after_failure = false;
    EXPECT_FALSE(RunCommand([&] {
      c.fail();
      // Reached only if the failing call returns, so the flag proves that the rest of the command
      // was skipped.
      after_failure = true;
    }));
    EXPECT_FALSE(after_failure);
    EXPECT_TRUE(ui.Verify());
  }
}

TEST(RunCommand, FloatingPointFlagsBecomeTheMatchingMathError) {
  // When several flags are up, only one error is shown: overflow together with division by zero
  // reports the division.
  const struct {
    int flags;
    const char* shown;
  } cases[] = {{FE_DIVBYZERO, "Floating point division by zero."},
               {FE_INVALID, "Invalid floating point operation."},
               {FE_OVERFLOW, "Floating point overflow."},
               {FE_OVERFLOW | FE_DIVBYZERO, "Floating point division by zero."}};
  for (const auto& c : cases) {
    ScriptedUi ui;
    ScopedUi installed(ui);
    // The last character is cut off because ExpectError is given the bare message, "Floating point
    // overflow" for the third case, without the full stop the box adds.
    ui.ExpectError(std::string(c.shown, std::strlen(c.shown) - 1));
    // Flags stay up until cleared, so one left by earlier arithmetic could pick the wrong error.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(RunCommand([&] {
      std::feraiseexcept(c.flags);
      ThrowOnFloatFaults();
    }));
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);  // read and cleared
  }
  ScriptedUi quiet;
  ScopedUi installed(quiet);
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(RunCommand([] {
    // Ordinary rounding raises the inexact flag, so neither it nor underflow may end a command.
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    ThrowOnFloatFaults();
  }));
}

}  // namespace
}  // namespace numora
