// The math library loaded into the real engine, with one more test function,
// tt::keep(v), that records what a script made: the object's type, sizes and
// values, or the plain real. Scripts run as the body of
//   <definitions> main(: A, B, C, D, E, H, M, N, X, Y, Z) = <body>;  tt::keep(main());
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/extensions/math/math_engine_fixture.h"

namespace mathtest {

using Values = std::vector<double>;
using Sizes = std::vector<int32_t>;

struct Kept {
  bool object = false;         // an object (else `value` holds the plain real)
  double type = 0;             // its own type id
  std::vector<int32_t> sizes;  // an array's sizes
  std::vector<double> values;  // an array's elements, a number's value
  double value = 0;
};

// A call that must stop with this run error.
struct Refusal {
  const char16_t* call;
  ErrorSeen error;
};

class MathFunctionTest : public MathEngineTest {
 protected:
  void SetUp() override;

  // Runs `body` as main's body, after the module's other `definitions`, and
  // returns what main gave (fails the test on a compile or run error).
  Kept Result(const std::u16string& body, const std::u16string& definitions = u"");
  // Runs `body`, which must stop with a run error, and returns it.
  ErrorSeen Failure(const std::u16string& body, const std::u16string& definitions = u"");
  // Runs `operands` followed by the refusal's call, which must stop with
  // the refusal's error.
  void ExpectRefused(const Refusal& c, const std::u16string& operands,
                     const std::u16string& definitions = u"");
  // The whole output of running `body` (run errors included).
  std::u16string Output(const std::u16string& body);

  static std::u16string Script(const std::u16string& body, const std::u16string& definitions = u"");

  double array_ = 0, matrix_ = 0, number_ = 0;
};

// A number as script text (17 significant digits).
std::u16string Num(double x);

}  // namespace mathtest
