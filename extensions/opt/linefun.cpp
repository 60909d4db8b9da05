/*
 * Turns one step number of a grid walk into a grid point and evaluates the user function there.
 * The argument count and the function are checked first, because the number of slots depends on
 * the function's parameter count. The step number then becomes one digit per coordinate, and each
 * digit a value around the centre, written straight into the caller's argument slots.
 */
#include "extensions/opt/linefun.h"

#include <cmath>
#include <new>
#include <optional>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/snake_grid.h"

namespace numora::qnopt {

namespace {

constexpr const char16_t* kName = u"qnopt::linefun";
constexpr int32_t kLevel = 2;

enum ErrorCode : int32_t {
  kNotAFunction = 1,
  kAssignsToParameters = 2,
  kWrongCount = 3,
  kOutOfBounds = 4,
  kOutOfMemory = 5,
};

// The magnitude that stands for a centre value of 0.
constexpr double kZeroCentre = 0.001;

double Fail(int32_t code, void* caller) { return ext::RunError(kLevel, kName, code, caller); }

}  // namespace

double linefun(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 4) return Fail(kWrongCount, caller);
  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f)) return Fail(kNotAFunction, caller);
  if (ext::AssignsToParameters(f)) return Fail(kAssignsToParameters, caller);
  // m is the index of the last argument, so m + 1 arguments were passed; n = 2 needs 8 of them, m
  // = 7. n = 0 would need m = 3, which the test m < 4 has already refused.
  const int64_t n = int64_t{f.param_code} + 1;
  if (int64_t{m} + 1 != 2 * n + 4) return Fail(kWrongCount, caller);

  const int64_t steps = TruncatedCount(xx[1]);
  const int64_t index = TruncatedCount(xx[2]);
  const double spread = xx[3];
  const int64_t side = GridSide(steps, static_cast<int32_t>(n));
  // The NaN tests read the raw slots because steps and index are integers by now, and the negated
  // spread test refuses NaN as well.
  if (std::isnan(xx[1]) || std::isnan(xx[2]) || steps < 3 * n || index < 0 || index >= steps ||
      !(spread >= 1) || side < 3)
    return Fail(kOutOfBounds, caller);
  const std::optional<int64_t> total = GridTotal(side, static_cast<int32_t>(n));
  if (!total) return Fail(kOutOfBounds, caller);

  try {
    std::vector<int64_t> digits(static_cast<size_t>(n));
    SnakeDigits(WalkIndex(index, steps, *total), side, static_cast<int32_t>(n), digits.data());
    const double* centre = xx + 4;
    // For n = 2 the centre is xx[4] and xx[5], the point xx[6] and xx[7].
    double* point = xx + 4 + n;
    for (int64_t j = 0; j < n; ++j) {
      const double v = centre[j] != 0 ? centre[j] : kZeroCentre;
      point[j] = RelativeGridValue(v, spread, digits[j], side);
    }
    return ext::Evaluate(f, point);
  } catch (const std::bad_alloc&) {
    return Fail(kOutOfMemory, caller);
  }
}

}  // namespace numora::qnopt
