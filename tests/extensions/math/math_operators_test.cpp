// The math module's operators and element access through the real engine:
// scripts build operands with the test's t:: functions and apply + - * / ^,
// E[i, ...] and E[i, ...] = v to them.
#include <cmath>
#include <string>

#include "extensions/math/type_callback.h"
#include "tests/extensions/math/math_engine_fixture.h"

namespace mathtest {
namespace {

// Operands, all alive for the whole call of main:
//   A  math::array 2 x 2 {1 2; 3 4}        M  math::matrix 2 x 2 {5 6; 7 8}
//   N  math::rn 10                         K  math::rn 2
//   V  math::array of 3 {10 20 30}         D  the data extension's own 2 x 2 array of ones
//   W  math::matrix 2 x 3 {1 2 3; 4 5 6}   C  math::array 3 x 2 {1 0; 0 1; 1 1}
//   H  math::array of 15 dimensions of 1   P  a plain real, 2
//   T  math::array 2 x 3 x 4 {0 .. 23}     R  math::matrix 3 x 2 {1 .. 6}
// and X free for the body.
std::u16string U(int k) {
  const std::string s = std::to_string(k);
  return std::u16string(s.begin(), s.end());
}

std::u16string Script(const std::u16string& body) {
  return u"main(: A, M, N, K, V, D, W, C, H, P, T, R, X) = "
         u"A = t::arr(math::array, 2, 2, 2, 1, 2, 3, 4), M = t::arr(math::matrix, 2, 2, 2, 5, 6, 7, 8), "
         u"N = t::num(math::rn, 10), K = t::num(math::rn, 2), V = t::arr(math::array, 1, 3, 10, 20, 30), "
         u"D = t::arr(1, 2, 2, 2, 1, 1, 1, 1), W = t::arr(math::matrix, 2, 2, 3, 1, 2, 3, 4, 5, 6), "
         u"C = t::arr(math::array, 2, 3, 2, 1, 0, 0, 1, 1, 1), "
         u"H = t::arr(math::array, 15, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), P = 2, "
         u"T = t::arr(math::array, 3, 2, 3, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, "
         u"17, 18, 19, 20, 21, 22, 23), R = t::arr(math::matrix, 2, 3, 2, 1, 2, 3, 4, 5, 6), " +
         body + u"; main();";
}

class MathOperatorsTest : public MathEngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(MathEntry(1), 1);
    array_ = ArrayType();
    matrix_ = MatrixType();
    number_ = NumberType();
  }
  std::vector<double> Elements(const std::u16string& expression, int count) {
    std::vector<double> out;
    for (int k = 0; k < count; ++k)
      out.push_back(Value(Script(u"X = " + expression + u", t::at(X, " + U(k) + u")")));
    return out;
  }
  double array_ = 0, matrix_ = 0, number_ = 0;
};

TEST_F(MathOperatorsTest, OperandKindsAndOperatorsGiveTheResultTypeOrTheErrorCode) {
  enum Want { kArray, kMatrix, kNumber, kError };
  struct Case {
    const char16_t* expression;
    Want want;
    const char16_t* error_name;
    int32_t code;
  } cases[] = {
      // two arrays of the same shape, element by element
      {u"A + A", kArray, u"", 0},
      {u"A - A", kArray, u"", 0},
      {u"A * A", kArray, u"", 0},
      {u"A / A", kArray, u"", 0},
      {u"A ^ A", kArray, u"", 0},
      {u"A + D", kArray, u"", 0},  // the data extension's own arrays are arrays too
      {u"M + A", kMatrix, u"", 0},
      {u"A - M", kMatrix, u"", 0},
      {u"M * A", kMatrix, u"", 0},  // matrix product
      {u"A * M", kMatrix, u"", 0},
      {u"W * C", kMatrix, u"", 0},  // 2 x 3 times 3 x 2
      {u"M * M", kMatrix, u"", 0},
      // an array and a number, either order
      {u"M + N", kMatrix, u"", 0},
      {u"N * M", kMatrix, u"", 0},
      {u"A - N", kArray, u"", 0},
      {u"N ^ A", kArray, u"", 0},
      {u"V / N", kArray, u"", 0},
      {u"T * K", kArray, u"", 0},
      // two numbers
      {u"N + K", kNumber, u"", 0},
      {u"N ^ K", kNumber, u"", 0},
      // errors
      {u"A + P", kError, u"math::+", 1},  // a plain real is no number object
      {u"P * A", kError, u"math::*", 1},
      {u"N - P", kError, u"math::-", 1},
      {u"H + N", kError, u"math::+", 2},  // more than 14 dimensions
      {u"N ^ H", kError, u"math::^", 2},
      {u"H - H", kError, u"math::-", 2},
      {u"A + V", kError, u"math::+", 3},  // shapes differ
      {u"A / C", kError, u"math::/", 3},  // no matrix involved: plain shapes
      {u"T + A", kError, u"math::+", 3},
      {u"C * A", kError, u"math::*", 3},  // 3 x 2 by 2 x 2, but no matrix: element by element
      {u"M * V", kError, u"math::*", 3},  // a one-dimensional array: element by element
      {u"W * M", kError, u"math::*", 3},  // inner sizes 3 and 2
      {u"M / A", kError, u"math::/", 5},  // two 2-D arrays of which one is a matrix
      {u"A ^ M", kError, u"math::^", 5},
      {u"M / M", kError, u"math::/", 5},
      {u"W ^ C", kError, u"math::^", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.expression));
    const std::u16string script = Script(std::u16string(u"t::type(") + c.expression + u")");
    if (c.want == kError) {
      EXPECT_EQ(Error(script), (ErrorSeen{1, c.error_name, c.code}));
    } else {
      const double want = c.want == kArray ? array_ : c.want == kMatrix ? matrix_ : number_;
      EXPECT_EQ(Value(script), want);
    }
  }
}

TEST_F(MathOperatorsTest, ValuesKeepTheOperandOrder) {
  struct Case {
    const char16_t* expression;
    std::vector<double> want;
  } cases[] = {
      {u"A - N", {-9, -8, -7, -6}},
      {u"N - A", {9, 8, 7, 6}},
      {u"A / K", {0.5, 1, 1.5, 2}},
      {u"K / A", {2, 1, 2.0 / 3, 0.5}},
      {u"A ^ K", {1, 4, 9, 16}},
      {u"K ^ A", {2, 4, 8, 16}},
      {u"M + N", {15, 16, 17, 18}},
      {u"A * A", {1, 4, 9, 16}},  // element by element: neither is a matrix
      {u"A ^ A", {1, 4, 27, 256}},
      {u"M * A", {23, 34, 31, 46}},  // {5 6; 7 8} {1 2; 3 4}
      {u"A * M", {19, 22, 43, 50}},
      {u"A - D", {0, 1, 2, 3}},
      {u"A / t::num(math::rn, 0)", {INFINITY, INFINITY, INFINITY, INFINITY}},  // no report
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.expression));
    EXPECT_EQ(Elements(c.expression, 4), c.want);
  }
  EXPECT_EQ(Elements(u"N - K", 1), std::vector<double>{8});
  EXPECT_EQ(Elements(u"K ^ N", 1), std::vector<double>{1024});
  EXPECT_EQ(Elements(u"W * C", 4), (std::vector<double>{4, 5, 10, 11}));
  // The product is summed in extended precision: 1e16 + 1 - 1e16 = 1.
  EXPECT_EQ(Value(Script(
                u"t::at(t::arr(math::matrix, 2, 1, 3, 1e16, 1, -1e16) * t::arr(math::array, 2, 3, 1, 1, 1, "
                u"1), 0)")),
            1);
  // Results have the operand's shape.
  EXPECT_EQ(Value(Script(u"X = T - K, t::size(X, 0) * 100 + t::size(X, 1) * 10 + t::size(X, 3)")), 324);
  EXPECT_EQ(Value(Script(u"X = W * C, t::size(X, 1) * 10 + t::size(X, 2)")), 22);
}

TEST_F(MathOperatorsTest, ElementReadsTruncateIndicesAndCheckThem) {
  struct Case {
    const char16_t* expression;
    double value;
    ErrorSeen error;
  } cases[] = {
      {u"R[1.9, 0]", 3, {}},  // row 1, column 0
      {u"R[-0.5, 0]", 1, {}},
      {u"R[2, 1]", 6, {}},
      {u"V[2.7]", 30, {}},
      {u"V[-0.5]", 10, {}},
      {u"T[1, 2, 3]", 23, {}},
      {u"T[1.5, 2.9, 3.99]", 23, {}},
      // Empty brackets read the number an rn holds, as an operator on two
      // numbers returns it.
      {u"N[]", 10, {}},
      {u"(N + K)[]", 12, {}},
      {u"X = N ^ K, X[]", 100, {}},
      {u"(math::rn(2) - math::rn(3))[]", -1, {}},
      {u"X = N / K, X[] = X[] + 1, X[]", 6, {}},
      {u"V[3]", 0, {1, u"math::oget", 4}},
      {u"V[-1]", 0, {1, u"math::oget", 4}},
      {u"V[0/0]", 0, {1, u"math::oget", 4}},
      {u"V[1e300]", 0, {1, u"math::oget", 4}},
      {u"V[0, 0]", 0, {1, u"math::oget", 3}},
      {u"N[0]", 0, {1, u"math::oget", 3}},
      {u"T[1, 2]", 0, {2, u"math::oget", 3}},
      {u"T[2, 0, 0]", 0, {2, u"math::oget", 4}},
      {u"T[0, -1, 0]", 0, {2, u"math::oget", 4}},
      {u"T[0, 0, 1e10]", 0, {2, u"math::oget", 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.expression));
    if (c.error.level != 0)
      EXPECT_EQ(Error(Script(c.expression)), c.error);
    else
      EXPECT_EQ(Value(Script(c.expression)), c.value);
  }
  // Negative or extra indices of a two-dimensional array are slice reads:
  // column 0 of R as a 3 x 1 matrix; rows 0 to 0 need a negative third index.
  EXPECT_EQ(Value(Script(u"X = R[-1, 0], t::size(X, 1) * 10 + t::size(X, 2)")), 31);
  EXPECT_EQ(Value(Script(u"X = R[-1, 0], t::at(X, 0) * 100 + t::at(X, 1) * 10 + t::at(X, 2)")), 135);
  EXPECT_EQ(Error(Script(u"R[0, 0, 0]")), (ErrorSeen{1, u"math::subg", 5}));
}

TEST_F(MathOperatorsTest, ElementWritesTruncateIndicesAndCheckThem) {
  struct Case {
    const char16_t* assignment;
    const char16_t* target;
    int element;  // the element that must hold 9 afterwards
    ErrorSeen error;
  } cases[] = {
      {u"R[1, 1] = 9", u"R", 3, {}},
      {u"R[2.9, 0.2] = 9", u"R", 4, {}},
      {u"V[1.5] = 9", u"V", 1, {}},
      {u"V[-0.5] = 9", u"V", 0, {}},
      {u"T[1, 1, 1] = 9", u"T", 17, {}},
      {u"R[3, 0] = 9", u"R", 0, {2, u"math::oset", 5}},
      {u"R[0, 1e300] = 9", u"R", 0, {2, u"math::oset", 5}},
      {u"R[0/0, 0] = 9", u"R", 0, {2, u"math::oset", 5}},
      {u"R[0] = 9", u"R", 0, {2, u"math::oset", 4}},
      {u"V[3] = 9", u"V", 0, {2, u"math::oset", 5}},
      {u"V[0, 0] = 9", u"V", 0, {2, u"math::oset", 4}},
      {u"T[0, 0] = 9", u"T", 0, {2, u"math::oset", 4}},
      {u"T[0, 3, 0] = 9", u"T", 0, {2, u"math::oset", 5}},
      {u"N[0] = 9", u"N", 0, {2, u"math::oset", 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.assignment));
    if (c.error.level != 0) {
      EXPECT_EQ(Error(Script(c.assignment)), c.error);
    } else {
      const std::u16string at = std::u16string(u"t::at(") + c.target + u", " + U(c.element) + u")";
      EXPECT_EQ(Value(Script(std::u16string(c.assignment) + u", " + at)), 9);
    }
  }
  // The assignment's value is the object itself.
  EXPECT_EQ(Value(Script(u"t::type(R[0, 0] = 9)")), matrix_);
  // Indices below 0, or more than two, make a slice write of a two-dimensional array.
  EXPECT_EQ(Error(Script(u"R[-0.5, 0] = 5")), (ErrorSeen{1, u"math::subs", 2}));  // 5 is no array
  EXPECT_EQ(Value(Script(u"R[-1, 0] = V, t::at(R, 0) + t::at(R, 2) + t::at(R, 4) + t::at(R, 5)")), 66);
  EXPECT_EQ(Error(Script(u"R[0, 0, 1] = 5")), (ErrorSeen{1, u"math::subs", 2}));
}

TEST_F(MathOperatorsTest, AnObjectShownAsAResultWritesTheInformationText) {
  enginetest::Outcome o = engine.Run(Script(u"A + A"));
  EXPECT_EQ(o.run_result, 0);
  EXPECT_TRUE(o.values.empty());
  EXPECT_EQ(o.output, numora::math::kInformationText);
}

}  // namespace
}  // namespace mathtest
