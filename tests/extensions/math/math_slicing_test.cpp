// Reading and writing parts of two-dimensional arrays (subg, subs), and
// copying elements between arrays (copyarray), through the real engine.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "extensions/math/slicing.h"
#include "tests/extensions/math/math_function_fixture.h"

namespace mathtest {
namespace {

// A is the 3 x 2 matrix {1 2; 3 4; 5 6}.
std::u16string WithA(const std::u16string& body) {
  // The elements go in row by row, so A[1, 1] is 4. The body follows A's definition in one comma
  // expression, so its last value is what the script yields. An empty body leaves the comma open,
  // which makes the text usable only as a prefix.
  return u"A = math::matrix(3, 2, 1, 2, 3, 4, 5, 6), " + body;
}

// One call that must succeed. Values are listed row by row, so sizes {3, 1} with {2, 4, 6} is
// column 1 of A.
struct Case {
  const char16_t* call;
  Sizes sizes;  // of the result: subg's new object, or A after subs and copyarray
  Values values;
};

// Two overloads of Check let each table pick its own kind of test: a Case row must produce a
// result, a Refusal row must raise the error it names.
class MathSlicingTest : public MathFunctionTest {
 protected:
  void Check(const Case& c, double type) {
    SCOPED_TRACE(enginetest::Narrow(c.call));
    // The script runs once and all three properties are read from that one result. The checks are
    // EXPECTs, so a wrong type does not hide wrong sizes or values.
    const Kept k = Result(WithA(c.call));
    EXPECT_EQ(k.type, type);
    EXPECT_EQ(k.sizes, c.sizes);
    EXPECT_EQ(k.values, c.values);
  }
  void Check(const Refusal& c) { ExpectRefused(c, WithA(u"")); }
};

// Indices count from 0, ranges include both ends and fractions are cut off. A single selector
// ignores A's values and fills its shape: 0 gives zeros, 1 ones, 2 ones on the diagonal. With two
// indices a negative first one selects a column, a negative second one a row. With three, a
// negative first one selects a range of columns, a negative third one a range of rows. Four give
// first and last row, then first and last column: 1, 2, 1, 1 is rows 1 to 2 of column 1, {4, 6}.
TEST_F(MathSlicingTest, SubgReadsRowsColumnsElementsRangesAndBlocks) {
  const Case cases[] = {
      {u"math::subg(A)", {3, 2}, {1, 2, 3, 4, 5, 6}},
      {u"math::subg(A, 0)", {3, 2}, {0, 0, 0, 0, 0, 0}},
      {u"math::subg(A, 1)", {3, 2}, {1, 1, 1, 1, 1, 1}},
      {u"math::subg(A, 2.5)", {3, 2}, {1, 0, 0, 1, 0, 0}},
      {u"math::subg(A, -1, 0)", {3, 1}, {1, 3, 5}},
      {u"math::subg(A, -7, 1)", {3, 1}, {2, 4, 6}},
      {u"math::subg(A, -0.5, 1)", {1, 1}, {2}},  // -0.5 truncates to 0: an element
      {u"math::subg(A, 1, -1)", {1, 2}, {3, 4}},
      {u"math::subg(A, 2.9, 1.9)", {1, 1}, {6}},
      {u"math::subg(A, -1, 0, 1)", {3, 2}, {1, 2, 3, 4, 5, 6}},
      {u"math::subg(A, -1, 1, 1)", {3, 1}, {2, 4, 6}},
      {u"math::subg(A, 1, 2, -1)", {2, 2}, {3, 4, 5, 6}},
      {u"math::subg(A, 1, 2, 1, 1)", {2, 1}, {4, 6}},
      {u"math::subg(A, 0, 0, 0, 1)", {1, 2}, {1, 2}},
      {u"A[-1, 1]", {3, 1}, {2, 4, 6}},  // element access hands these over
      {u"A[1, 2, -1]", {2, 2}, {3, 4, 5, 6}},
  };
  // Even a single element comes back as a 1 x 1 matrix, not as a plain number.
  for (const Case& c : cases) Check(c, matrix_);

  // The copy is an object of its own; parts keep the array's own type.
  EXPECT_EQ(Result(WithA(u"X = math::subg(A), X[0, 0] = 9, A")).values, (Values{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Result(u"math::subg(math::array(2, 2), -1, 0)").type, array_);
  EXPECT_EQ(Result(u"math::subg(t::arr(1, 2, 2, 2, 1, 2, 3, 4), 1, -1)").type, 1);
  // Column 2 exists although there are no rows, so the result is an empty 0 x 1 part and not a
  // refusal.
  EXPECT_EQ(Result(u"math::subg(math::array(0, 3), -1, 2)").sizes, (Sizes{0, 1}));
}

// The last number tells the reasons apart: 1 a wrong argument count, 2 no array, 3 not
// two-dimensional, 4 an unknown single selector, 5 an index outside the array or a range that runs
// backwards. In the four-index form a negative index has no special meaning and is refused with 5.
TEST_F(MathSlicingTest, SubgRefusesWhatIsNoTwoDimensionalPart) {
  const Refusal cases[] = {
      {u"math::subg()", {1, u"math::subg", 1}},
      {u"math::subg(A, 1, 1, 1, 1, 1)", {1, u"math::subg", 1}},
      {u"math::subg(5)", {1, u"math::subg", 2}},
      {u"math::subg(math::rn(5), 0)", {1, u"math::subg", 2}},
      {u"math::subg(math::linspace(0, 1, 3), 0)", {1, u"math::subg", 3}},
      {u"math::subg(math::array(2, 2, 2))", {1, u"math::subg", 3}},
      {u"math::subg(A, 5)", {1, u"math::subg", 4}},
      {u"math::subg(A, -1)", {1, u"math::subg", 4}},
      {u"math::subg(A, -1, 2)", {1, u"math::subg", 5}},
      {u"math::subg(A, 3, -1)", {1, u"math::subg", 5}},
      {u"math::subg(A, 3, 0)", {1, u"math::subg", 5}},
      {u"math::subg(A, 0/0, 0)", {1, u"math::subg", 5}},
      {u"math::subg(A, 0, 1e300)", {1, u"math::subg", 5}},
      {u"math::subg(A, -1, 1, 0)", {1, u"math::subg", 5}},  // columns 1 to 0
      {u"math::subg(A, 0, 1, 0)", {1, u"math::subg", 5}},   // rows need a negative third index
      {u"math::subg(A, 1, 0, -1)", {1, u"math::subg", 5}},
      {u"math::subg(A, 0, 3, 0, 1)", {1, u"math::subg", 5}},
      {u"math::subg(A, 0, 0, -1, 0)", {1, u"math::subg", 5}},
  };
  for (const Refusal& c : cases) Check(c);
}

// The source is the last argument, and the indices before it select the part as in subg. A
// one-dimensional source fits a row or a column of its length: linspace(7, 9, 3) replaces 2, 4, 6
// in column 1 by 7, 8, 9.
TEST_F(MathSlicingTest, SubsWritesAPartFromAnArrayThatFitsIt) {
  // One shape serves all the cases, because a write replaces elements and leaves A's sizes alone.
  const Sizes a = {3, 2};
  const Case cases[] = {
      {u"math::subs(A, math::matrix(3, 2, 6, 5, 4, 3, 2, 1))", a, {6, 5, 4, 3, 2, 1}},
      {u"math::subs(A, math::ones(math::array(3, 2)))", a, {1, 1, 1, 1, 1, 1}},
      {u"math::subs(A, -1, 1, math::linspace(7, 9, 3))", a, {1, 7, 3, 8, 5, 9}},
      {u"math::subs(A, -1, 0, math::col(7, 9, 3))", a, {7, 2, 8, 4, 9, 6}},
      {u"math::subs(A, 2, -1, math::linspace(7, 8, 2))", a, {1, 2, 3, 4, 7, 8}},
      {u"math::subs(A, 0, -1, math::row(7, 8, 2))", a, {7, 8, 3, 4, 5, 6}},
      {u"math::subs(A, 1, 0, math::matrix(1, 1, 9))", a, {1, 2, 9, 4, 5, 6}},
      {u"math::subs(A, 0, 1, -1, math::matrix(2, 2, 7, 8, 9, 10))", a, {7, 8, 9, 10, 5, 6}},
      {u"math::subs(A, -1, 0, 1, math::matrix(3, 2, 0, 0, 0, 0, 0, 0))", a, {0, 0, 0, 0, 0, 0}},
      {u"math::subs(A, 1, 2, 1, 1, math::matrix(2, 1, 8, 9))", a, {1, 2, 3, 8, 5, 9}},
      {u"A[-1, 1] = math::linspace(7, 9, 3), A", a, {1, 7, 3, 8, 5, 9}},  // element access hands it over
      {u"A[0, 0, 1, 1] = math::matrix(1, 1, 9), A", a, {1, 9, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) Check(c, matrix_);
}

// Unlike subg, subs has no form with a single index. In the two cases with code 5 the source has
// the very shape the indices ask for, so only the index beyond row 2 can cause the refusal. In the
// last case -0.5 is negative enough for element access to hand the write over, and the plain
// number 5 is then refused as a source.
TEST_F(MathSlicingTest, SubsRefusesSourcesThatDoNotFit) {
  const Refusal cases[] = {
      {u"math::subs(A)", {1, u"math::subs", 1}},
      {u"math::subs(A, 1, A)", {1, u"math::subs", 1}},
      {u"math::subs(A, 1, 1, 1, 1, 1, A)", {1, u"math::subs", 1}},
      {u"math::subs(5, A)", {1, u"math::subs", 2}},
      {u"math::subs(A, 5)", {1, u"math::subs", 2}},
      {u"math::subs(A, 0, 0, math::rn(5))", {1, u"math::subs", 2}},
      {u"math::subs(math::linspace(0, 1, 6), A)", {1, u"math::subs", 3}},
      {u"math::subs(A, math::matrix(2, 3))", {1, u"math::subs", 4}},  // the same count, another header
      {u"math::subs(A, math::array(6))", {1, u"math::subs", 4}},
      {u"math::subs(A, -1, 0, math::linspace(0, 1, 2))", {1, u"math::subs", 4}},
      {u"math::subs(A, -1, 0, math::row(0, 1, 3))", {1, u"math::subs", 4}},  // 1 x 3 for a column
      {u"math::subs(A, 0, -1, math::col(0, 1, 2))", {1, u"math::subs", 4}},
      {u"math::subs(A, 0, 0, math::array(1))", {1, u"math::subs", 4}},  // an element needs a 1 x 1 source
      {u"math::subs(A, 0, 1, -1, math::matrix(1, 4))", {1, u"math::subs", 4}},
      {u"math::subs(A, 3, -1, math::row(0, 1, 2))", {1, u"math::subs", 5}},
      {u"math::subs(A, 0, 3, 0, 0, math::matrix(4, 1))", {1, u"math::subs", 5}},
      {u"A[-0.5, 0] = 5", {1, u"math::subs", 2}},
  };
  for (const Refusal& c : cases) Check(c);
}

TEST_F(MathSlicingTest, ARefusedWriteLeavesTheArrayAsItWas) {
  // Called directly, so that the array can be looked at after the refusal.
  auto new_data = engine.Key<TvxNewQnData>("NewQnData");
  auto record = engine.Key<TvxQnDataRecord>("QnDataRecord");
  // Builds a rows x cols object filled with first, first + 1 and so on, and returns both its
  // handle, for passing as an argument, and its record, for reading the elements.
  const auto make = [&](double type, int64_t rows, int64_t cols, double first) {
    const int64_t items[3] = {static_cast<int64_t>(type), rows, cols};
    const int64_t bits = new_data(2, items, nullptr);
    auto* r =
        static_cast<TvxArrayRecord*>(record(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)));
    for (int64_t i = 0; i < rows * cols; ++i) r->data[i] = first + static_cast<double>(i);
    // The handle is a bit pattern carried in a double, so it is reinterpreted; a numeric
    // conversion would change the bits.
    return std::pair{std::bit_cast<double>(bits), r};
  };
  const auto [a, a_record] = make(matrix_, 3, 2, 1);
  const auto [wrong_row, unused] = make(matrix_, 1, 3, 10);
  // The arguments of math::subs(A, 0, -1, wrong_row): row 0 of A has two elements, the source
  // three.
  double xx[4] = {a, 0, -1, wrong_row};
  // The 3 is the index of the last argument in xx, not the number of arguments.
  EXPECT_EQ(numora::math::Subs(3, xx, nullptr), 0);
  EXPECT_EQ(Pending(), (ErrorSeen{1, u"math::subs", 4}));
  // Had elements been copied before the shapes were compared, A would now begin with 10.
  EXPECT_EQ(Values(a_record->data, a_record->data + 6), (Values{1, 2, 3, 4, 5, 6}));
}

// Five arguments are target, its start, source, its start and the count, with starts counted
// through the elements row by row. From 10 to 15, start 2 and count 3 take 12, 13, 14 into
// elements 1 to 3. The overlapping cases shift A in both directions: a plain ascending loop would
// pass the first but fill A with 1 in the second.
TEST_F(MathSlicingTest, CopyarrayCopiesAllElementsOrARun) {
  const Case cases[] = {
      {u"math::copyarray(A, math::linspace(6, 1, 6))",
       {3, 2},
       {6, 5, 4, 3, 2, 1}},  // any shape of that count
      {u"math::copyarray(A, 1, math::linspace(10, 15, 6), 2, 3)", {3, 2}, {1, 12, 13, 14, 5, 6}},
      {u"math::copyarray(A, 0.9, math::linspace(10, 15, 6), 5.9, 1.9)", {3, 2}, {15, 2, 3, 4, 5, 6}},
      {u"math::copyarray(A, 0, A, 1, 5)", {3, 2}, {2, 3, 4, 5, 6, 6}},  // overlapping runs
      {u"math::copyarray(A, 1, A, 0, 5)", {3, 2}, {1, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) Check(c, matrix_);

  // Code 3 covers each run that does not fit: 4 + 3 is 7, past A's six elements. A count of 0 is
  // refused too, and 1e300 fits no integer type, so it must not reach an integer conversion
  // unchecked.
  const Refusal refusals[] = {
      {u"math::copyarray(A)", {1, u"math::copyarray", 1}},
      {u"math::copyarray(A, A, A)", {1, u"math::copyarray", 1}},
      {u"math::copyarray(5, A)", {1, u"math::copyarray", 2}},
      {u"math::copyarray(A, math::rn(1))", {1, u"math::copyarray", 2}},
      {u"math::copyarray(A, 0, 5, 0, 1)", {1, u"math::copyarray", 2}},
      {u"math::copyarray(A, math::array(5))", {1, u"math::copyarray", 3}},
      {u"math::copyarray(A, 4, A, 0, 3)", {1, u"math::copyarray", 3}},  // past A's end
      {u"math::copyarray(A, 0, math::array(2), 1, 2)", {1, u"math::copyarray", 3}},
      {u"math::copyarray(A, 0, A, 0, 0)", {1, u"math::copyarray", 3}},
      {u"math::copyarray(A, -1, A, 0, 1)", {1, u"math::copyarray", 3}},
      {u"math::copyarray(A, 0, A, -1, 1)", {1, u"math::copyarray", 3}},
      {u"math::copyarray(A, 0, A, 0, 0/0)", {1, u"math::copyarray", 3}},
      {u"math::copyarray(A, 1e300, A, 0, 1e300)", {1, u"math::copyarray", 3}},
  };
  for (const Refusal& c : refusals) Check(c);
}

}  // namespace
}  // namespace mathtest
