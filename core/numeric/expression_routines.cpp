/*
 * Computes the single operations of a formula and tells other code which routine does what. A
 * routine reads its operands through the Operation's pointers, works mostly in long double, and
 * stores the 64-bit result that it also returns. Floating faults are left in the result and the
 * flags for the run to find, while the integer operations and IntPower can throw at once.
 * KindRoutine finds routines by operator kind and the two tables by function name;
 * LibraryFunctionOf and HasEffectsOfItsOwn guide StepProgram::Build in laying them out.
 */
#include "core/numeric/expression_routines.h"

#include <math.h>

#include <cmath>
#include <cstdint>

#include "core/numeric/expression_errors.h"
#include "platform/errors.h"
#include "platform/random.h"

namespace numora {

bool NameLess::operator()(std::string_view a, std::string_view b) const {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  // Both sides are folded to upper case, so "sin" finds "SIN"; on an equal prefix the shorter name
  // comes first.
  for (std::size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

long double IntPower(long double base, long double exponent) {
  const long double n = std::trunc(exponent);
  // Written as a negation so that NaN goes to std::pow too; neither it nor a value from 2^63 up
  // could be cast to int64_t.
  if (!(std::fabs(n) < 0x1p63L)) return std::pow(base, n);
  const auto e = static_cast<std::int64_t>(n);
  std::uint64_t m = e < 0 ? 0 - static_cast<std::uint64_t>(e) : static_cast<std::uint64_t>(e);
  long double result = 1, square = base;
  // Goes through the exponent's bits from the lowest: for 5 (binary 101) the result takes in base
  // and base^4.
  while (m != 0) {
    if (m & 1) result *= square;
    m >>= 1;
    // The square after the last bit is skipped, as it could overflow and set a fault flag for a
    // value that is not used.
    if (m != 0) square *= square;
  }
  // A negative power of an overflowed product would read as a harmless 0.
  if (e < 0 && std::isinf(result) && std::isfinite(base)) throw MathError(MathError::Kind::Overflow);
  // 2 to the power -3 is built up as 8 and returned as 0.125; base 0 with a negative exponent
  // divides by zero here.
  return e < 0 ? 1 / result : result;
}

namespace {

using Ld = long double;

inline Ld First(const Operation& op) { return *op.first; }
inline Ld Second(const Operation& op) { return *op.second; }
inline double Store(const Operation& op, Ld v) {
  // The narrowing itself can overflow: 1E200 squared is finite in 80 bits and turns infinite here.
  // The narrowed value is returned so that caller and cell agree.
  const double d = static_cast<double>(v);
  *op.result = d;
  return d;
}

// Whole part towards zero as a 64-bit integer; out of range is an invalid operation.
std::int64_t WholeInt64(Ld v) {
  const Ld t = std::trunc(v);
  // The negated test also rejects NaN. -2^63 fits in the integer but 2^63 does not, hence the
  // uneven bounds.
  if (!(t >= -0x1p63L && t < 0x1p63L)) throw MathError(MathError::Kind::InvalidOp);
  return static_cast<std::int64_t>(t);
}

double Negate(const Operation& op) { return Store(op, -First(op)); }
double Add(const Operation& op) { return Store(op, First(op) + Second(op)); }
double Subtract(const Operation& op) { return Store(op, First(op) - Second(op)); }
double Multiply(const Operation& op) { return Store(op, First(op) * Second(op)); }
double Divide(const Operation& op) { return Store(op, First(op) / Second(op)); }

double Modulo(const Operation& op) {
  // Operands lose their fractions before the division: 7.9 MOD 2.9 is 7 % 2 = 1, and a divisor of
  // 0.5 counts as zero.
  const std::int64_t a = WholeInt64(First(op)), b = WholeInt64(Second(op));
  if (b == 0) throw MathError(MathError::Kind::IntDivByZero);
  // The remainder takes the sign of a. For -1 it is 0 without dividing, since the smallest integer
  // % -1 would overflow.
  return Store(op, b == -1 ? 0 : static_cast<Ld>(a % b));
}

double Quotient(const Operation& op) {
  const std::int64_t a = WholeInt64(First(op)), b = WholeInt64(Second(op));
  if (b == 0) throw MathError(MathError::Kind::IntDivByZero);
  // a / -1 would overflow for the smallest integer; the real negation is exact.
  return Store(op, b == -1 ? -static_cast<Ld>(a) : static_cast<Ld>(a / b));
}

double WholePower(const Operation& op) { return Store(op, IntPower(First(op), Second(op))); }
double RealPower(const Operation& op) { return *op.result = std::pow(*op.first, *op.second); }
double Square(const Operation& op) {
  const Ld x = First(op);
  return Store(op, x * x);
}
// Keeps the same grouping as the cube step in StepProgram::Run; another order could round
// differently, and both must give the same result.
double Cube(const Operation& op) {
  const Ld x = First(op);
  return Store(op, x * (x * x));
}
double Fourth(const Operation& op) {
  const Ld x = First(op);
  const Ld s = x * x;
  return Store(op, s * s);
}

// One-argument functions.
// The operands are 64-bit cells, so the transcendental functions are the
// 64-bit C library routines themselves: their results are the 80-bit ones
// rounded to 64 bits (within the last bit), and they are many times faster.
// The run calls them by their own addresses.
inline double D(Ld x) { return static_cast<double>(x); }
// These constants serve both as template arguments of Call1D and as entries in LibraryFunctionOf,
// which keeps the two in step.
constexpr LibraryFunction Tg = ::tan, Sin = ::sin, Cos = ::cos, ArcTg = ::atan, ArcSin = ::asin, ArcCos = ::acos,
                          Exp = ::exp, Ln = ::log, Lg = ::log10, Log2 = ::log2;
double Cotan(double x) { return static_cast<double>(1 / static_cast<Ld>(std::tan(x))); }
// Sums of exponentials stay in 80 bits: they cancel for small x.
Ld Sinh(Ld x) { return (std::exp(x) - std::exp(-x)) / 2; }
Ld Cosh(Ld x) { return (std::exp(x) + std::exp(-x)) / 2; }
Ld Sqr(Ld x) { return x * x; }
Ld Sqrt(Ld x) { return std::sqrt(x); }
Ld Abs(Ld x) { return std::fabs(x); }
Ld Trunc(Ld x) { return std::trunc(x); }
// 2.3 has a positive fraction and gives trunc(3.3) = 3; -2.3 gives trunc(-2.3) = -2.
Ld Ceil(Ld x) { return x - std::trunc(x) > 0 ? std::trunc(x + 1) : std::trunc(x); }
// -2.3 has a negative fraction and gives trunc(-3.3) = -3.
Ld Floor(Ld x) { return x - std::trunc(x) >= 0 ? std::trunc(x) : std::trunc(x - 1); }
// Comparisons with NaN are false, so Heav, Sign and Zero turn it into 0, -1 and 1. A fault could
// vanish here, which is why a quick run checks function operands first.
Ld Heav(Ld x) { return x >= 0 ? 1 : 0; }
Ld Sign(Ld x) { return x > 0 ? 1 : (x == 0 ? 0 : -1); }
Ld Zero(Ld x) { return x == 0 ? 0 : 1; }
Ld Ph(Ld x) {
  const double y = static_cast<double>(x / 0.6366197723675813431L);
  // Only the distance to the nearest whole number is kept, at most a half either way, before it is
  // scaled.
  return (y - std::nearbyint(static_cast<Ld>(y))) * 6.283185307179586477L;
}
Ld Rnd(Ld x) { return std::trunc(x) * Rng().Real(); }
Ld Random(Ld) { return Rng().Real(); }

// Two-argument functions.
Ld Max(Ld a, Ld b) { return a >= b ? a : b; }
// With a NaN operand the comparison fails, so Min gives its first argument and Max its second.
Ld Min(Ld a, Ld b) { return a >= b ? b : a; }
// The base comes first: LOGN(2, 8) is 3. Base 1 makes the divisor 0.
Ld LogN(Ld a, Ld b) { return static_cast<Ld>(std::log(D(b))) / std::log(D(a)); }
Ld Arg(Ld a, Ld b) {
  constexpr Ld kPi = 3.141592653589793238462643383279502884L;
  if (a > 0) return std::atan(D(b / a));
  // Adding pi covers the left half-plane, so ARG(-1, -1) is 5*pi/4 and not a negative angle. When
  // both arguments are 0 the last line gives -pi/2.
  if (a < 0) return std::atan(D(b / a)) + kPi;
  return b > 0 ? kPi / 2 : -kPi / 2;
}

template <Ld (*F)(Ld)>
double Call1(const Operation& op) {
  return Store(op, F(First(op)));
}

// A 64-bit library routine.
template <double (*F)(double)>
double Call1D(const Operation& op) {
  return *op.result = F(*op.first);
}

template <Ld (*F)(Ld, Ld)>
double Call2(const Operation& op) {
  return Store(op, F(First(op), Second(op)));
}

}  // namespace

OperationRoutine KindRoutine(int kind) {
  switch (kind) {
    case 2:
      return Negate;
    case 3:
      return Add;
    case 4:
      return Subtract;
    case 5:
      return Multiply;
    case 6:
      return Divide;
    case 7:
      return Modulo;
    case 8:
      return Quotient;
    case 9:
      return WholePower;
    case 10:
      return RealPower;
    case 11:
      return Square;
    case 12:
      return Cube;
    case 13:
      return Fourth;
    // Numbers and variables have no routine, and function kinds are found by name, so neither
    // belongs here.
    default:
      throw EParserInternalError();
  }
}

LibraryFunction LibraryFunctionOf(OperationRoutine routine) {
  // Each routine with the function it calls, so the run computes exactly
  // what the routine does.
  static const std::pair<OperationRoutine, LibraryFunction> pairs[] = {
      {Call1D<Tg>, Tg},   {Call1D<Sin>, Sin},   {Call1D<Cos>, Cos}, {Call1D<ArcTg>, ArcTg},
      {Call1D<ArcSin>, ArcSin}, {Call1D<ArcCos>, ArcCos}, {Call1D<Exp>, Exp}, {Call1D<Ln>, Ln},
      {Call1D<Lg>, Lg},   {Call1D<Log2>, Log2}, {Call1D<Cotan>, Cotan},
  };
  for (const auto& [r, f] : pairs)
    if (r == routine) return f;
  // Null makes Build run the operation through its own routine instead of a direct library call.
  return nullptr;
}

bool HasEffectsOfItsOwn(OperationRoutine routine) {
  // A quick run may start over, which would draw random numbers twice, and it may pass an earlier
  // fault that a throw from a later step would then hide. Routines that throw or draw must be
  // listed here so that Build uses only the checked steps.
  return routine == Modulo || routine == Quotient || routine == WholePower || routine == Call2<IntPower> ||
         routine == Call1<Rnd> || routine == Call1<Random>;
}

const std::vector<std::pair<std::string, OperationRoutine>>& OneArgumentFunctions() {
  static const std::vector<std::pair<std::string, OperationRoutine>> table = {
      {"tg", Call1D<Tg>},         {"SIN", Call1D<Sin>},       {"COS", Call1D<Cos>},
      {"SINH", Call1<Sinh>},      {"COSH", Call1<Cosh>},      {"ARCtg", Call1D<ArcTg>},
      {"ARCsin", Call1D<ArcSin>}, {"ARCcos", Call1D<ArcCos>}, {"COTAN", Call1D<Cotan>},
      {"EXP", Call1D<Exp>},       {"LN", Call1D<Ln>},         {"lg", Call1D<Lg>},
      {"LOG2", Call1D<Log2>},     {"SQR", Call1<Sqr>},        {"SQRT", Call1<Sqrt>},
      {"ABS", Call1<Abs>},        {"TRUNC", Call1<Trunc>},    {"INT", Call1<Trunc>},
      {"CEIL", Call1<Ceil>},      {"FLOOR", Call1<Floor>},    {"HEAV", Call1<Heav>},
      {"SIGN", Call1<Sign>},      {"ZERO", Call1<Zero>},      {"PH", Call1<Ph>},
      {"RND", Call1<Rnd>},        {"RANDOM", Call1<Random>},
  };
  return table;
}

const std::vector<std::pair<std::string, OperationRoutine>>& TwoArgumentFunctions() {
  // POWER shares RealPower with kind 10, but INTPOWER is a different routine from WholePower, so
  // HasEffectsOfItsOwn has to name both.
  static const std::vector<std::pair<std::string, OperationRoutine>> table = {
      {"MAX", Call2<Max>},           {"MIN", Call2<Min>},   {"POWER", RealPower},
      {"INTPOWER", Call2<IntPower>}, {"LOGN", Call2<LogN>}, {"ARG", Call2<Arg>},
  };
  return table;
}

}  // namespace numora
