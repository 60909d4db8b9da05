// The real engine with the math library loaded the way the host loads it,
// plus a few test functions (t::...) that make and inspect objects straight
// through the data extension, independently of the library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/outside/engine/engine_harness.h"

namespace mathtest {

struct Box {
  std::u16string text;
  std::u16string caption;
  int32_t style;
};

std::vector<Box>& Boxes();

// A run error as the engine keeps it.
struct ErrorSeen {
  int32_t level = 0;
  std::u16string name;
  int32_t code = 0;
  bool operator==(const ErrorSeen&) const = default;
};
void PrintTo(const ErrorSeen& e, std::ostream* os);

class MathEngineTest : public ::testing::Test {
 protected:
  MathEngineTest();
  ~MathEngineTest() override;

  // Loads (1) or unloads (0) the math library; its result.
  int32_t MathEntry(int32_t flag);

  // Runs a module and returns the value of its last top-level expression
  // (fails the test when the run reports an error).
  double Value(const std::u16string& source);
  // Runs a module that must stop with a run error, and returns the error.
  ErrorSeen Error(const std::u16string& source);
  // The run error pending now (level 0 when none).
  ErrorSeen Pending();

  // The type ids of math::array, math::matrix, math::rn as the scripts see them.
  double ArrayType();
  double MatrixType();
  double NumberType();

  enginetest::Engine engine{false};
  bool math_loaded_ = false;
};

}  // namespace mathtest
