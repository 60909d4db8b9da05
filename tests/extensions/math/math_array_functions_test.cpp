// The math module's functions on whole arrays through the real engine:
// products, Atan2, Sum, reshape, the grids, arrayfun and the element-wise
// functions. Numeric results are held against numpy's (fixtures/).
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "tests/extensions/math/math_function_fixture.h"

namespace mathtest {
namespace {

#include "tests/extensions/math/fixtures/reference_values.inc"

// A script expression that makes an array of the sizes holding the values.
std::u16string ArrayOf(Sizes sizes, std::span<const double> values, bool matrix = false) {
  // The two makers take different headers: math::arrayinit wants the number of dimensions before
  // the sizes, math::matrix only the sizes. Sizes {2, 3} therefore begin "math::arrayinit(2, 2, 3"
  // or "math::matrix(2, 3". The values follow with the last dimension running fastest.
  std::u16string text = matrix ? u"math::matrix(" : u"math::arrayinit(" + Num(double(sizes.size())) + u", ";
  for (size_t d = 0; d < sizes.size(); ++d) text += (d ? u", " : u"") + Num(sizes[d]);
  for (double v : values) text += u", " + Num(v);
  return text + u")";
}

// got matches want within rel * max(1, |want|); NaN matches NaN and an
// infinity only itself.
void ExpectClose(const Values& got, std::span<const double> want, double rel) {
  // Stops the loop below from indexing past the end of got. ASSERT_EQ leaves this helper only, so
  // the calling test goes on with its next check.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    // NaN and the infinities cannot go through EXPECT_NEAR: for an infinite want the tolerance
    // would be infinite too, and any finite result would pass.
    if (std::isnan(want[i]) || std::isinf(want[i])) {
      EXPECT_EQ(std::isnan(got[i]), std::isnan(want[i])) << i;
      if (std::isinf(want[i])) {
        EXPECT_EQ(got[i], want[i]) << i;
      }
      continue;
    }
    // The tolerance is relative above 1 and absolute below it. With rel = 1e-15, a want of 200
    // allows 2e-13 and a want of 0.001 allows 1e-15. A NaN in got fails here, since it compares
    // false with any tolerance.
    EXPECT_NEAR(got[i], want[i], rel * std::fmax(1.0, std::fabs(want[i]))) << i;
  }
}

// Operands of the cases below:
//   M  math::matrix 2 x 2 {1 2; 3 4}     A  math::array 2 x 2 {1 2; 3 4}
//   N  math::rn 3                        B  math::array 2 x 3 {1 2 3; 4 5 6}
//   H  math::array of 15 dimensions
const std::u16string kOperands =
    u"M = math::matrix(2, 2, 1, 2, 3, 4), A = math::arrayinit(2, 2, 2, 1, 2, 3, 4), N = math::rn(3), "
    u"B = math::arrayinit(2, 2, 3, 1, 2, 3, 4, 5, 6), "
    u"H = math::array(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2), ";

// Runs script expressions with the operands M, A, N, B and H already defined. Each expression is a
// comma list whose last item is the result that the test examines, so a body may assign variables
// first and name the one to inspect at its end.
class MathArrayFunctionsTest : public MathFunctionTest {
 protected:
  // kOperands ends in a comma, so body must be a non-empty expression. Script functions that the
  // body refers to go into definitions, apart from the expression itself.
  Kept With(const std::u16string& body, const std::u16string& definitions = u"") {
    return Result(kOperands + body, definitions);
  }
  // Expects the call in c to be refused with the error listed beside it, again with the operands
  // defined in front.
  void Check(const Refusal& c, const std::u16string& definitions = u"") {
    ExpectRefused(c, kOperands, definitions);
  }
};

// With M = {1 2; 3 4} the two products differ in every element: amul gives 1, 4, 9, 16, while mmul
// gives 1*1 + 2*3 = 7, 1*2 + 2*4 = 10, 3*1 + 4*3 = 15 and 3*2 + 4*4 = 22.
TEST_F(MathArrayFunctionsTest, AmulMultipliesElementsMmulMultipliesMatrices) {
  Kept k = With(u"math::amul(M, M)");
  EXPECT_EQ(k.type, matrix_);
  EXPECT_EQ(k.values, (Values{1, 4, 9, 16}));
  k = With(u"math::mmul(M, M)");
  EXPECT_EQ(k.type, matrix_);
  EXPECT_EQ(k.values, (Values{7, 10, 15, 22}));
  // An array times a matrix gives a matrix; only the type of the result depends on the mix, not
  // the values.
  k = With(u"math::mmul(A, M)");
  EXPECT_EQ(k.type, matrix_);
  EXPECT_EQ(k.values, (Values{7, 10, 15, 22}));
  k = With(u"math::amul(A, A)");
  EXPECT_EQ(k.type, array_);
  EXPECT_EQ(k.values, (Values{1, 4, 9, 16}));
  k = With(u"math::amul(N, B)");  // a number and an array, either order
  EXPECT_EQ(k.type, array_);
  EXPECT_EQ(k.sizes, (Sizes{2, 3}));
  EXPECT_EQ(k.values, (Values{3, 6, 9, 12, 15, 18}));
  // With a number object as one operand mmul has no inner sizes to match and scales each element,
  // as amul does.
  EXPECT_EQ(With(u"math::mmul(M, N)").values, (Values{3, 6, 9, 12}));
  EXPECT_EQ(With(u"math::mmul(M, N)").type, matrix_);
  k = With(u"math::amul(N, math::rn(2.5))");
  EXPECT_EQ(k.type, number_);
  EXPECT_EQ(k.values, Values{7.5});
  EXPECT_EQ(With(u"math::mmul(N, N)").values, Values{9});

  // Two arrays: the product of a 3 x 4 and a 4 x 2 array is a 2-D array of 3 x 2.
  k = With(u"math::mmul(" + ArrayOf({3, 4}, kProductLeft) + u", " + ArrayOf({4, 2}, kProductRight) + u")");
  EXPECT_EQ(k.type, array_);
  EXPECT_EQ(k.sizes, (Sizes{3, 2}));
  ExpectClose(k.values, kProduct, 1e-15);
  // Summed in extended precision: 1e16 + 1 - 1e16 = 1.
  EXPECT_EQ(With(u"math::mmul(math::matrix(1, 3, 1e16, 1, -1e16), math::matrix(3, 1, 1, 1, 1))").values,
            Values{1});

  // The last number of each expected error tells the reasons apart: 1 for a plain number as
  // operand, 2 for the 15 dimensions of H, 3 for shapes that do not fit, 4 for a result that is
  // too large. Keep them in step with the module's own codes.
  const Refusal refusals[] = {
      {u"math::amul(A, 5)", {1, u"math::amul", 1}},
      {u"math::amul(5, 5)", {1, u"math::amul", 1}},
      {u"math::amul(H, H)", {1, u"math::amul", 2}},
      {u"math::amul(N, H)", {1, u"math::amul", 2}},
      {u"math::amul(A, B)", {1, u"math::amul", 3}},
      {u"math::amul(A, math::linspace(1, 4, 4))", {1, u"math::amul", 3}},  // same count, other shape
      {u"math::mmul(5, A)", {1, u"math::mmul", 1}},
      {u"math::mmul(B, B)", {1, u"math::mmul", 3}},  // 2 x 3 by 2 x 3
      {u"math::mmul(math::linspace(1, 2, 2), M)", {1, u"math::mmul", 3}},
      {u"math::mmul(M, math::array(2, 2, 1))", {1, u"math::mmul", 3}},
      {u"math::mmul(H, N)", {1, u"math::mmul", 2}},
      // A product larger than an object may be (20000 x 10000 reals) is not created.
      {u"math::mmul(math::matrix(20000, 1), math::matrix(1, 10000))", {1, u"math::mmul", 4}},
  };
  for (const Refusal& c : refusals) Check(c);
}

TEST_F(MathArrayFunctionsTest, Atan2KeepsTheOperandOrder) {
  Kept k = With(u"math::Atan2(" + ArrayOf({6}, kAtan2Y) + u", " + ArrayOf({6}, kAtan2X) + u")");
  EXPECT_EQ(k.type, array_);
  // This tolerance is smaller than the spacing of doubles above 0.5 (1.1e-16 between 0.5 and 1),
  // so results of that size must equal the reference to the last bit.
  ExpectClose(k.values, kAtan2, 1e-16);
  // ExpectClose sees no difference between -0 and +0, so the sign needs a check of its own.
  EXPECT_TRUE(std::signbit(k.values[4]));  // atan2(-0, 1) is -0
  // The elements of M are all positive and x is 0, so each of the four angles is pi/2. Swapped
  // operands would give 0 instead.
  k = With(u"math::Atan2(M, math::rn(0))");
  EXPECT_EQ(k.type, matrix_);
  ExpectClose(k.values, Values(4, M_PI / 2), 1e-16);
  // Here the number is y and the array is x: atan2(-1, 1) = -pi/4 and atan2(-1, -1) = -3pi/4. With
  // the operands swapped the second value would stay the same but the first would be 3pi/4.
  k = With(u"math::Atan2(math::rn(-1), math::linspace(1, -1, 2))");
  ExpectClose(k.values, Values{-M_PI / 4, -3 * M_PI / 4}, 1e-16);
  k = With(u"math::Atan2(math::rn(1), math::rn(1))");
  EXPECT_EQ(k.type, number_);
  ExpectClose(k.values, Values{M_PI / 4}, 1e-16);

  const Refusal refusals[] = {
      {u"math::Atan2(A, 1)", {1, u"math::Atan2", 1}},
      {u"math::Atan2(H, N)", {1, u"math::Atan2", 2}},
      {u"math::Atan2(A, B)", {1, u"math::Atan2", 3}},
  };
  for (const Refusal& c : refusals) Check(c);
}

// Dimensions count from 1 and a fractional one is cut, so 2.5 means 2. Summing a 2 x 3 x 4 array
// along a dimension drops that dimension: along 1 leaves 3 x 4.
TEST_F(MathArrayFunctionsTest, SumAddsAlongADimensionOrAll) {
  const std::u16string t = ArrayOf({2, 3, 4}, kSumInput);
  struct Case {
    std::u16string call;
    Sizes sizes;
    std::span<const double> values;
  } cases[] = {
      {u"math::Sum(" + t + u", 1)", {3, 4}, kSumAlong1},
      {u"math::Sum(" + t + u", 2.5)", {2, 4}, kSumAlong2},
      {u"math::Sum(" + t + u", 3)", {2, 3}, kSumAlong3},
      {u"math::Sum(" + t + u")", {2, 3}, kSumAlong3},  // the last dimension
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.call));
    const Kept k = With(c.call);
    EXPECT_EQ(k.type, array_);
    EXPECT_EQ(k.sizes, c.sizes);
    ExpectClose(k.values, c.values, 1e-15);
  }
  // A dimension outside 1 to 3, or NaN (0/0), is no error: it asks for the sum over all elements,
  // which comes back as a plain real and not as an object.
  for (const char16_t* k : {u", 0)", u", 4)", u", -1)", u", 0/0)"}) {
    SCOPED_TRACE(enginetest::Narrow(k));
    const Kept all = With(u"math::Sum(" + t + k);
    EXPECT_FALSE(all.object);
    EXPECT_NEAR(all.value, kSumAll, 1e-13);
  }

  // Two dimensions stay two; a row or a column, or one dimension, gives a plain real.
  Kept k = With(u"math::Sum(B, 1)");
  EXPECT_EQ(k.type, array_);
  EXPECT_EQ(k.sizes, (Sizes{1, 3}));
  EXPECT_EQ(k.values, (Values{5, 7, 9}));
  k = With(u"math::Sum(B, 2)");
  EXPECT_EQ(k.sizes, (Sizes{2, 1}));
  EXPECT_EQ(k.values, (Values{6, 15}));
  EXPECT_EQ(With(u"math::Sum(B)").values, (Values{6, 15}));
  // Unlike the products, Sum does not keep the matrix type.
  EXPECT_EQ(With(u"math::Sum(math::matrix(2, 2, 1, 2, 3, 4), 1)").type, array_);
  // A single row or column is added up whole whichever dimension is named: the 1 x 3 matrix summed
  // along 1 gives 6, not its three one-element columns. For 1e16, 1, -1e16 the precision matters
  // because doubles near 1e16 are 2 apart: 1e16 + 1 would round back to 1e16 and the total would
  // be 0.
  const std::pair<const char16_t*, double> plain[] = {
      {u"math::Sum(math::matrix(1, 3, 1, 2, 3), 1)", 6},
      {u"math::Sum(math::matrix(3, 1, 1, 2, 3), 1)", 6},
      {u"math::Sum(math::linspace(1, 4, 4), 1)", 10},
      {u"math::Sum(math::arrayinit(1, 3, 1e16, 1, -1e16))", 1},  // extended precision
      {u"math::Sum(math::array(0, 3), 5)", 0},
  };
  for (const auto& [call, value] : plain) {
    SCOPED_TRACE(enginetest::Narrow(call));
    const Kept s = With(call);
    EXPECT_FALSE(s.object);
    EXPECT_EQ(s.value, value);
  }
  // Along the empty dimension each of the three columns is an empty sum, hence three zeros rather
  // than a refusal.
  EXPECT_EQ(With(u"math::Sum(math::array(0, 3), 1)").values, (Values{0, 0, 0}));

  const Refusal refusals[] = {
      {u"math::Sum()", {1, u"math::Sum", 1}},
      {u"math::Sum(A, 1, 1)", {1, u"math::Sum", 1}},
      {u"math::Sum(5)", {1, u"math::Sum", 2}},
      {u"math::Sum(N)", {1, u"math::Sum", 2}},
  };
  for (const Refusal& c : refusals) Check(c);
}

// One and two dimensions can be turned into each other, while three dimensions stay three. Without
// sizes a two-dimensional array becomes one-dimensional. The first two cases read X again after
// the call, which shows that the argument itself was changed; the others look at the value that
// reshape returns.
TEST_F(MathArrayFunctionsTest, ReshapeRewritesTheSizesInPlace) {
  struct Case {
    const char16_t* body;
    Sizes sizes;
  } cases[] = {
      {u"X = math::linspace(1, 6, 6), math::reshape(X, 2, 3), X", {2, 3}},
      {u"X = math::linspace(1, 6, 6), math::reshape(X, 6.9), X", {6}},
      {u"math::reshape(B)", {6}},
      {u"math::reshape(math::linspace(1, 6, 6))", {6}},
      {u"math::reshape(B, 3, 2)", {3, 2}},
      {u"math::reshape(math::array(2, 3, 4), 4, 3, 2)", {4, 3, 2}},
      {u"math::reshape(math::array(2, 3, 4), 1, 1, 24)", {1, 1, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.body));
    const Kept k = With(c.body);
    EXPECT_EQ(k.sizes, c.sizes);
  }
  // The data stay where they were; the type stays too.
  const Kept k = With(u"math::reshape(M, 4, 1)");
  EXPECT_EQ(k.type, matrix_);
  EXPECT_EQ(k.values, (Values{1, 2, 3, 4}));

  // Code 1 covers the number of sizes, 2 an operand that is no array, 3 a size that is not
  // positive, and 4 a wrong element count. The sizes -2 and -3 multiply to the right 6 and are
  // still refused, so each size is tested by itself. 1e300 and 65536 * 65536 = 2^32 try sizes and
  // products beyond 32 bits.
  const Refusal refusals[] = {
      {u"math::reshape()", {1, u"math::reshape", 1}},
      {u"math::reshape(math::array(2, 3, 4))", {1, u"math::reshape", 1}},
      {u"math::reshape(math::array(2, 3, 4), 6, 4)", {1, u"math::reshape", 1}},
      {u"math::reshape(B, 1, 2, 3)", {1, u"math::reshape", 1}},
      {u"math::reshape(5, 1)", {1, u"math::reshape", 2}},
      {u"math::reshape(N)", {1, u"math::reshape", 2}},
      {u"math::reshape(B, 0, 6)", {1, u"math::reshape", 3}},
      {u"math::reshape(B, -2, -3)", {1, u"math::reshape", 3}},
      {u"math::reshape(B, 6, 0/0)", {1, u"math::reshape", 3}},
      {u"math::reshape(math::linspace(1, 6, 6), 4, 2)", {1, u"math::reshape", 4}},
      {u"math::reshape(B, 1e300, 1)", {1, u"math::reshape", 4}},
      {u"math::reshape(B, 65536, 65536)", {1, u"math::reshape", 4}},
  };
  for (const Refusal& c : refusals) Check(c);
}

// D has 3 elements and E has 2. meshgrid puts the second vector's count first, so both grids are 2
// x 3 and D runs along the rows.
TEST_F(MathArrayFunctionsTest, GridsRepeatTheirVectorsAlongTheOtherDimensions) {
  const std::u16string x = u"D = math::linspace(1, 3, 3), E = math::linspace(10, 20, 2), ";
  Kept k = With(x + u"math::meshgrid(D, E, &X, &Y), X");
  EXPECT_EQ(k.type, array_);
  EXPECT_EQ(k.sizes, (Sizes{2, 3}));
  EXPECT_EQ(k.values, (Values{1, 2, 3, 1, 2, 3}));
  k = With(x + u"math::meshgrid(D, E, &X, &Y), Y");
  EXPECT_EQ(k.sizes, (Sizes{2, 3}));
  EXPECT_EQ(k.values, (Values{10, 10, 10, 20, 20, 20}));
  k = With(x + u"math::meshgrid(D, E, &X, &Y)");  // the result is x
  EXPECT_EQ(k.values, (Values{1, 2, 3}));

  // ndgrid keeps the dimensions in argument order, so the same vectors give 3 x 2 grids, the
  // transposes of those from meshgrid.
  k = With(x + u"math::ndgrid(D, E, &X, &Y), X");
  EXPECT_EQ(k.sizes, (Sizes{3, 2}));
  EXPECT_EQ(k.values, (Values{1, 1, 2, 2, 3, 3}));
  k = With(x + u"math::ndgrid(D, E, &X, &Y), Y");
  EXPECT_EQ(k.values, (Values{10, 20, 10, 20, 10, 20}));
  // In the 2 x 3 x 2 grid, element (i, j, k) of Y is D[j]: each value of D appears twice in a row
  // for k, and the whole run repeats for i.
  k = With(x + u"math::ndgrid(E, D, E, &X, &Y, &Z), Y");
  EXPECT_EQ(k.sizes, (Sizes{2, 3, 2}));
  EXPECT_EQ(k.values, (Values{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3}));
  k = With(x + u"math::ndgrid(E, D, E, &X, &Y, &Z), Z");
  EXPECT_EQ(k.values, (Values{10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20}));
  EXPECT_EQ(With(x + u"math::ndgrid(E, D, E, &X, &Y, &Z)").values, (Values{10, 20}));

  // Builds a call with 16 vectors and 16 outputs, correctly paired, so that the refusal comes from
  // the number of dimensions and not from a missing argument.
  std::u16string sixteen = u"math::ndgrid(";
  for (int i = 0; i < 16; ++i) sixteen += u"E, ";
  for (int i = 0; i < 16; ++i) sixteen += i < 15 ? u"X, " : u"X)";
  const Refusal refusals[] = {
      {u"math::meshgrid(A, A, X)", {1, u"math::meshgrid", 1}},
      {u"math::meshgrid(5, math::linspace(1, 2, 2), X, Y)", {1, u"math::meshgrid", 2}},
      {u"math::meshgrid(math::linspace(0, 1, 20000), math::linspace(0, 1, 10000), X, Y)",
       {1, u"math::meshgrid", 4}},
      {u"math::meshgrid(math::linspace(1, 2, 2), N, X, Y)", {1, u"math::meshgrid", 2}},
      {u"math::meshgrid(A, math::linspace(1, 2, 2), X, Y)", {1, u"math::meshgrid", 3}},
      {u"math::ndgrid(A, X)", {1, u"math::ndgrid", 1}},
      {u"math::ndgrid(A, A, X)", {1, u"math::ndgrid", 1}},
      {u"math::ndgrid(A, A, A, X, Y)", {1, u"math::ndgrid", 1}},
      {u"math::ndgrid(5, math::linspace(1, 2, 2), X, Y)", {1, u"math::ndgrid", 2}},
      {u"math::ndgrid(math::linspace(1, 2, 2), A, X, Y)", {1, u"math::ndgrid", 3}},
  };
  for (const Refusal& c : refusals) Check(c);
  // This expression runs without kOperands, so it defines E itself.
  EXPECT_EQ(Failure(u"E = math::linspace(1, 2, 2), " + sixteen), (ErrorSeen{1, u"math::ndgrid", 1}));
}

// f needs two arrays, g one and h none. One more array than the function has parameters is taken
// as the place for the result.
TEST_F(MathArrayFunctionsTest, ArrayfunAppliesAScriptFunctionToCorrespondingElements) {
  const std::u16string functions = u"f(a, b) = a * 10 + b; g(a) = a * a; h() = 7; ";
  // Arrays of 2 x 3 and 6 elements: the shapes may differ, the counts may not.
  Kept k = With(u"math::arrayfun(@f, B, math::linspace(0.5, 3, 6))", functions);
  EXPECT_EQ(k.type, array_);
  EXPECT_EQ(k.sizes, Sizes{6});
  EXPECT_EQ(k.values, (Values{10.5, 21, 31.5, 42, 52.5, 63}));
  // Setting X[1, 1], the last element as indices start at 0, after the call also changes Y from 16
  // to 99: the result is X itself, not a copy.
  k = With(u"X = math::array(2, 2), Y = math::arrayfun(@g, M, X), X[1, 1] = 99, Y", functions);  // into R
  EXPECT_EQ(k.sizes, (Sizes{2, 2}));
  EXPECT_EQ(k.values, (Values{1, 4, 9, 99}));
  // h takes no arguments, so A is the result array and only its size matters.
  EXPECT_EQ(With(u"math::arrayfun(@h, A)", functions).values, (Values{7, 7, 7, 7}));
  EXPECT_EQ(With(u"math::arrayfun(@g, A, A)", functions).values, (Values{1, 4, 9, 16}));  // in place

  // The first number is 2 where the function argument is wrong or the count of arrays does not
  // suit it. It is 1 for a call with no arguments and for arrays that are themselves unfit: code 4
  // for one that is no array, 5 for differing element counts, the result array included.
  const Refusal refusals[] = {
      {u"math::arrayfun()", {1, u"math::arrayfun", 1}},
      {u"math::arrayfun(5, A)", {2, u"math::arrayfun", 2}},
      {u"math::arrayfun(@f, A)", {2, u"math::arrayfun", 3}},
      {u"math::arrayfun(@g, A, A, A)", {2, u"math::arrayfun", 3}},
      {u"math::arrayfun(@h)", {2, u"math::arrayfun", 3}},
      {u"math::arrayfun(@g, 5)", {1, u"math::arrayfun", 4}},
      {u"math::arrayfun(@f, A, N)", {1, u"math::arrayfun", 4}},
      {u"math::arrayfun(@f, A, B)", {1, u"math::arrayfun", 5}},
      {u"math::arrayfun(@g, A, B)", {1, u"math::arrayfun", 5}},
  };
  // The functions must be defined here too, or @f, @g and @h would name nothing and other errors
  // would come up.
  for (const Refusal& c : refusals) Check(c, functions);
}

TEST_F(MathArrayFunctionsTest, ElementaryFunctionsMatchNumpy) {
  const std::u16string input = ArrayOf({9}, kElementInput);
  const struct {
    const char16_t* name;
    const double* want;
  } functions[] = {{u"Sin", kSin},   {u"Cos", kCos},   {u"Tan", kTan}, {u"Asin", kAsin}, {u"Acos", kAcos},
                   {u"Atan", kAtan}, {u"Sqrt", kSqrt}, {u"Exp", kExp}, {u"Ln", kLn},     {u"Lg", kLg}};
  for (const auto& f : functions) {
    SCOPED_TRACE(enginetest::Narrow(f.name));
    const Kept k = With(u"math::" + std::u16string(f.name) + u"(" + input + u")");
    EXPECT_EQ(k.type, array_);
    EXPECT_EQ(k.sizes, Sizes{9});
    // want is a bare pointer, so the length is given here; it must stay equal to the 9 elements of
    // the input, and each reference table needs at least that many.
    ExpectClose(k.values, {f.want, 9}, 4e-16);

    // The result has the argument's own type and shape.
    const Kept m = With(u"math::" + std::u16string(f.name) + u"(math::matrix(2, 1, 0.25, 0.5))");
    EXPECT_EQ(m.type, matrix_);
    EXPECT_EQ(m.sizes, (Sizes{2, 1}));
    EXPECT_EQ(With(u"math::" + std::u16string(f.name) + u"(t::arr(1, 1, 1, 0.5))").type, 1);
    EXPECT_EQ(Failure(u"math::" + std::u16string(f.name) + u"(N)"),
              (ErrorSeen{1, u"math::" + std::u16string(f.name), 1}));
    // Failure runs just the text it is given, so kOperands goes in front to define H.
    EXPECT_EQ(Failure(kOperands + u"math::" + std::u16string(f.name) + u"(H)"),
              (ErrorSeen{1, u"math::" + std::u16string(f.name), 2}));
  }
  // A plain number is refused even though its root exists: these functions take arrays only.
  EXPECT_EQ(Failure(u"math::Sqrt(4)"), (ErrorSeen{1, u"math::Sqrt", 1}));
}

}  // namespace
}  // namespace mathtest
