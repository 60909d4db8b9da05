// The math module's constructors, fills and printing through the real
// engine: what each makes (type, sizes, values), what it refuses, and the
// exact text outm writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extensions/math/number_list.h"
#include "tests/extensions/math/math_function_fixture.h"

namespace mathtest {
namespace {

// Each test holds its scripts in a table and runs them through Check or Failure. The fixture loads
// the library anew for every test, so generator states start over at each TEST_F but carry on from
// one table row to the next.
class MathConstructorsTest : public MathFunctionTest {
 protected:
  // One script and what it must give. The values are in row-major order, so {1, 2, 3, 0} with
  // sizes {2, 2} means rows (1, 2) and (3, 0). A boxed number has empty sizes and one value.
  struct Made {
    const char16_t* body;
    double type;  // 0: a plain real is expected (then values[0] is it)
    Sizes sizes;
    Values values;
  };
  // Compares with exact equality, so an expected value must be the very double the library
  // computes. A constructor that refuses its arguments here gives a plain 0 and raises no run
  // error, which is why refusals are written as type 0 with values {0}. A type 0 row needs at
  // least one value, as at(0) throws on an empty list.
  void Check(const Made& c) {
    SCOPED_TRACE(enginetest::Narrow(c.body));
    const Kept k = Result(c.body);
    if (c.type == 0) {
      EXPECT_FALSE(k.object);
      EXPECT_EQ(k.value, c.values.at(0));
      return;
    }
    EXPECT_TRUE(k.object);
    EXPECT_EQ(k.type, c.type);
    EXPECT_EQ(k.sizes, c.sizes);
    EXPECT_EQ(k.values, c.values);
  }
};

TEST_F(MathConstructorsTest, ArraysMatricesAndNumbersTakeTheirSizesAndValues) {
  // For arrayinit the first argument is the number of sizes, then come the sizes, then the values.
  // So (2, 2, 3, 1, 2, 3, 4) makes a 2 x 3 array, and its four values leave the last two of six
  // elements at 0. matrix takes its two sizes directly, with the values after them. A size of 0 is
  // accepted and gives an empty object, while a negative or NaN size is refused.
  const Made cases[] = {
      {u"math::rn(2.5)", number_, {}, {2.5}},
      {u"math::minus(3)", 0, {}, {-3}},
      {u"math::array(2, 3)", array_, {2, 3}, Values(6, 0.0)},
      {u"math::array(2.9, 1.2)", array_, {2, 1}, {0, 0}},  // sizes truncated
      {u"math::array(0)", array_, {0}, {}},
      {u"math::array(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2)",
       array_,
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2},
       {0, 0}},
      {u"math::array(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)", 0, {}, {0}},  // 17 sizes
      {u"math::array()", 0, {}, {0}},
      {u"math::array(2, -1)", 0, {}, {0}},
      {u"math::array(0/0)", 0, {}, {0}},
      {u"math::array(1e300)", 0, {}, {0}},
      {u"math::array(100000, 100000)", 0, {}, {0}},  // more elements than an object may hold
      {u"math::array(2e9)", 0, {}, {0}},             // 16 GB: beyond the cap of 2^27 elements
      {u"math::array(20000, 10000)", 0, {}, {0}},
      {u"math::matrix(20000, 10000)", 0, {}, {0}},
      {u"math::linspace(0, 1, 2e8)", 0, {}, {0}},
      {u"math::linspacex(0, 1, 1e-9)", 0, {}, {0}},
      {u"math::arrayinit(2, 2, 3, 1, 2, 3, 4)", array_, {2, 3}, {1, 2, 3, 4, 0, 0}},
      {u"math::arrayinit(1, 2, 7, 8, 9)", array_, {2}, {7, 8}},  // values beyond the count are left out
      {u"math::arrayinit(1.9, 3)", array_, {3}, {0, 0, 0}},
      {u"math::arrayinit(0, 2)", 0, {}, {0}},
      {u"math::arrayinit(3, 2, 2)", 0, {}, {0}},  // three sizes asked, two given
      {u"math::arrayinit(16, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)", 0, {}, {0}},
      {u"math::matrix(2, 2, 1, 2, 3)", matrix_, {2, 2}, {1, 2, 3, 0}},
      {u"math::matrix(1, 2, 1, 2, 3, 4)", matrix_, {1, 2}, {1, 2}},
      {u"math::matrix(2.7, 0)", matrix_, {2, 0}, {}},
      {u"math::matrix(2)", 0, {}, {0}},
      {u"math::matrix(-2, 2)", 0, {}, {0}},
  };
  for (const Made& c : cases) Check(c);
}

TEST_F(MathConstructorsTest, EvenlySpacedAndSteppedValues) {
  // The plain forms take a count, the forms ending in x take a step. With a step, the quotient (b
  // - a) / step is cut to whole steps: (2.2 - 1) / 0.5 = 2.4 gives 2 steps and so 3 values, ending
  // at 2 and not at 2.2. In the same way (0 - 5) / -2 = 2.5 gives 3 values, but there the last one
  // is b. A quotient below 1, such as 0.4 / 1, leaves no step and is refused.
  const Made cases[] = {
      {u"math::row(0, 1, 5)", matrix_, {1, 5}, {0, 0.25, 0.5, 0.75, 1}},
      {u"math::col(1, 2, 3)", matrix_, {3, 1}, {1, 1.5, 2}},
      {u"math::linspace(2, -2, 3)", array_, {3}, {2, 0, -2}},
      {u"math::linspace(0, 1, 1)", array_, {1}, {1}},  // the last value is b
      {u"math::linspace(0, 1, 0)", array_, {0}, {}},
      {u"math::linspace(0, 1, 2.9)", array_, {2}, {0, 1}},
      {u"math::linspace(0, 1, -1)", 0, {}, {0}},
      {u"math::rowx(0, 1, 0.25)", matrix_, {1, 5}, {0, 0.25, 0.5, 0.75, 1}},
      {u"math::rowx(5, 0, -2)", matrix_, {1, 3}, {5, 3, 0}},  // 0 is less than the computed 1
      {u"math::colx(1, 2.2, 0.5)", matrix_, {3, 1}, {1, 1.5, 2}},
      {u"math::linspacex(0, 1, 0.5)", array_, {3}, {0, 0.5, 1}},
      {u"math::linspacex(0, 1, 0)", 0, {}, {0}},
      {u"math::linspacex(1, 0, 0.5)", 0, {}, {0}},     // steps away from b
      {u"math::linspacex(0, 0.4, 1)", 0, {}, {0}},     // k = 0
      {u"math::linspacex(0, 1, 1e-300)", 0, {}, {0}},  // far too many values
      {u"math::linspacex(0, 1, 0/0)", 0, {}, {0}},
  };
  for (const Made& c : cases) Check(c);
  // The values lie on a + i * step; the last one is b itself.
  const Kept k = Result(u"math::linspace(0.1, 0.7, 7)");
  // This has to be an ASSERT, since the lines below index seven elements and would read past the
  // end of a shorter result.
  ASSERT_EQ(k.values.size(), 7u);
  // The tolerance is tight: doubles from 0.5 up to 1 lie about 1.1e-16 apart, so the values near
  // 0.5 and 0.6 must match exactly, and only the smaller ones may differ in the last bit.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(k.values[i], 0.1 + 0.1 * i, 1e-16) << i;
  EXPECT_EQ(k.values[6], 0.7);
}

TEST_F(MathConstructorsTest, ArrayinitnsReadsTheNumbersOfAString) {
  // The doubled backslashes pass \r, \n and \t to the script as escapes inside its own string.
  // Blanks, commas, tabs and line ends all separate, and a run of them counts as one separator, so
  // " ,,  " skips no element.
  const Made cases[] = {
      {u"math::arrayinitns(4, \"1, 2\\r\\n3\\t4\")", array_, {4}, {1, 2, 3, 4}},
      {u"math::arrayinitns(2, 2, \"+1.5e2 -3 .5 ,,  -2E-1\")", array_, {2, 2}, {150, -3, 0.5, -0.2}},
      {u"math::arrayinitns(3, \"7\")", array_, {3}, {7, 0, 0}},  // the end of the text stops the filling
      {u"math::arrayinitns(2, \"1 2 3 4\")", array_, {2}, {1, 2}},
      {u"math::arrayinitns(2, \"1-2 5\")", array_, {2}, {1, 5}},  // one run, read as far as it is a number
      {u"math::arrayinitns(\"1\")", 0, {}, {0}},                  // no size
  };
  for (const Made& c : cases) Check(c);
  // Unlike a missing size, which quietly gives 0, these stop the run. Code 2 reports a character
  // that can't belong to a number list, code 1 a last argument that is no string.
  EXPECT_EQ(Failure(u"math::arrayinitns(2, 2, \"1;2\")"), (ErrorSeen{2, u"math::arrayinitns", 2}));
  EXPECT_EQ(Failure(u"math::arrayinitns(2, 99999)"), (ErrorSeen{2, u"math::arrayinitns", 1}));
  EXPECT_EQ(Failure(u"math::arrayinitns(2, -1)"), (ErrorSeen{2, u"math::arrayinitns", 1}));

  // What is read before the bad character stays.
  double out[4] = {-1, -1, -1, -1};
  // The reader is called directly because a script that stops with an error returns no array to
  // look at. The -1 in each slot shows which ones were written: the 1 is stored, then the
  // semicolon ends the reading and out[1] keeps its -1.
  const numora::math::NumberListResult r = numora::math::ReadNumberList(u"1;2", out, 4);
  EXPECT_EQ(r.stored, 1);
  EXPECT_TRUE(r.invalid);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], -1);
}

TEST_F(MathConstructorsTest, FillsMakeMatricesOrFillInPlace) {
  const double u0 = 13849.0 / 65536, u1 = 3222.0 / 65536, u2 = 9479.0 / 65536;
  // The order of the two rand rows matters. The first draws three numbers, so the second gets the
  // fourth and fifth of the same sequence; another rand row before or between them would shift the
  // expected values.
  const Made cases[] = {
      {u"math::zeros(2, 3)", matrix_, {2, 3}, Values(6, 0.0)},
      {u"math::ones(1, 2)", matrix_, {1, 2}, {1, 1}},
      {u"math::eye(2, 3)", matrix_, {2, 3}, {1, 0, 0, 0, 1, 0}},
      {u"math::eye(3, 2)", matrix_, {3, 2}, {1, 0, 0, 1, 0, 0}},
      {u"math::eye(2, 0)", matrix_, {2, 0}, {}},
      {u"math::rand(1, 3)", matrix_, {1, 3}, {u0, u1, u2}},
      {u"A = math::array(2, 2), X = math::ones(A), A[1, 1] = 5, X",
       array_,
       {2, 2},
       {1, 1, 1, 5}},  // returns A
      {u"math::eye(math::array(2, 2))", array_, {2, 2}, {1, 0, 0, 1}},
      {u"math::zeros(math::ones(2, 2))", matrix_, {2, 2}, {0, 0, 0, 0}},
      {u"math::rand(math::array(2))", array_, {2}, {10044.0 / 65536, 55877.0 / 65536}},  // the state goes on
  };
  // In the row with X = math::ones(A), the write to A[1, 1] comes after the fill and still shows
  // up in X. That proves that the fill hands back the same object and not a copy.
  for (const Made& c : cases) Check(c);

  // The error is given as level, function name and code. In these rows code 1 means a single
  // argument that offers no rows and columns, code 3 sizes that can't be created, and code 4 a
  // wrong number of arguments.
  struct Refused {
    const char16_t* body;
    ErrorSeen error;
  } refused[] = {
      {u"math::zeros(5)", {1, u"math::zeros", 1}},
      {u"math::ones(math::rn(1))", {1, u"math::ones", 1}},
      {u"math::eye(math::array(3))", {1, u"math::eye", 1}},  // no rows and columns
      {u"math::eye(math::array(2, 2, 2))", {1, u"math::eye", 1}},
      {u"math::rand(-1, 2)", {1, u"math::rand", 3}},
      {u"math::randn(1e10, 1e10)", {1, u"math::randn", 3}},
      {u"math::ones(20000, 10000)", {1, u"math::ones", 3}},    // 1.6 GB: not created
      {u"math::zeros(134217729, 1)", {1, u"math::zeros", 3}},  // one element past the cap
      {u"math::zeros(1, 2, 3)", {1, u"math::zeros", 4}},
      {u"math::ones()", {1, u"math::ones", 4}},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(enginetest::Narrow(c.body));
    EXPECT_EQ(Failure(c.body), c.error);
  }
}

TEST_F(MathConstructorsTest, UniformAndNormalNumbersHaveTheirOwnStates) {
  // The normal generator's first value: twelve steps from state 0, summed, less 6.
  const double first_normal = -1.092681884765625;
  // The comma expression yields its last value. Five uniform draws come first, so a state shared
  // by both generators would give randn a different first value.
  EXPECT_EQ(Result(u"math::rand(1, 5), math::randn(1, 1)").values, Values{first_normal});
  // The states go on between calls and are reset by a new load.
  MathEntry(0);
  // The reload registers the types again, so the ids that SetUp read are not used from here on;
  // only values are compared.
  ASSERT_EQ(MathEntry(1), 1);
  EXPECT_EQ(Result(u"math::randn(1, 1)").values, Values{first_normal});
  EXPECT_NE(Result(u"math::randn(1, 1)").values, Values{first_normal});
  // Two normal numbers have been drawn since the reload, yet rand still starts with its first
  // value: the separation holds in this direction too.
  EXPECT_EQ(Result(u"math::rand(1, 1)").values, Values{13849.0 / 65536});
  EXPECT_EQ(Result(u"math::rand(1, 1)").values, Values{3222.0 / 65536});
}

// Text padded with blanks to a width, blanks first or last.
std::u16string Pad(const std::u16string& text, size_t width, bool right = true) {
  // The comparison keeps the unsigned subtraction from wrapping round when the text is wider than
  // the field; such a text comes back unpadded. Pad(u"2.5", 15) puts 12 blanks before the three
  // characters.
  const std::u16string blanks(width > text.size() ? width - text.size() : 0, u' ');
  return right ? blanks + text : text + blanks;
}

TEST_F(MathConstructorsTest, OutmPrintsOneLinePerRowWithFieldsOfDigitsPlusNine) {
  // Arguments after the array are the digits, right alignment and row labels; left out, they act
  // as 6, 1 and 0. The field width follows from the truncated digits: 2.7 gives 2 + 9 = 11, 17.5
  // gives 17 + 9 = 26. With 2 digits, 100 no longer fits and turns into 1.e+002.
  const std::u16string matrix = u"A = math::matrix(2, 3, 1, 2.5, -3, 0.1, 100, 1e20), ";
  struct Case {
    std::u16string call;
    std::u16string text;
  } cases[] = {
      {u"math::outm(A, 6, 1, 1)", u"\r\n\r\n(0,*)  " + Pad(u"1.", 15) + Pad(u"2.5", 15) + Pad(u"-3.", 15) +
                                      u"\r\n(1,*)  " + Pad(u"0.1", 15) + Pad(u"100.", 15) +
                                      Pad(u"1.e+020", 15) + u"\r\n"},
      {u"math::outm(A)", u"\r\n\r\n" + Pad(u"1.", 15) + Pad(u"2.5", 15) + Pad(u"-3.", 15) + u"\r\n" +
                             Pad(u"0.1", 15) + Pad(u"100.", 15) + Pad(u"1.e+020", 15) + u"\r\n"},
      {u"math::outm(A, 2.7, 0)", u"\r\n\r\n" + Pad(u"1.", 11, false) + Pad(u"2.5", 11, false) +
                                     Pad(u"-3.", 11, false) + u"\r\n" + Pad(u"0.1", 11, false) +
                                     Pad(u"1.e+002", 11, false) + Pad(u"1.e+020", 11, false) + u"\r\n"},
      // digits must lie strictly between 1 and 18, else 6
      {u"math::outm(math::matrix(1, 1, 3.14159265), 1)", u"\r\n\r\n" + Pad(u"3.14159", 15) + u"\r\n"},
      {u"math::outm(math::matrix(1, 1, 3.14159265), 18)", u"\r\n\r\n" + Pad(u"3.14159", 15) + u"\r\n"},
      {u"math::outm(math::matrix(1, 1, 3.14159265), 17.5)",
       u"\r\n\r\n" + Pad(u"3.1415926500000002", 26) + u"\r\n"},
      {u"math::outm(math::linspace(1, 3, 3))",
       u"\r\n\r\n" + Pad(u"1.", 15) + Pad(u"2.", 15) + Pad(u"3.", 15) + u"\r\n"},
      {u"math::outm(math::array(2, 0))", u"\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enginetest::Narrow(c.call));
    // The trailing 0 makes main return a plain real, so the comparison rests on the printed text
    // alone.
    EXPECT_EQ(Output(matrix + c.call + u", 0"), c.text);
  }
}

TEST_F(MathConstructorsTest, OutmLabelsNameEveryIndexButTheLast) {
  // Sizes 2 x 10 x 1: the largest size, 10, has two digits.
  const std::u16string make = u"A = math::array(2, 10, 1), A[1, 9, 0] = 7, ";
  std::u16string right = u"\r\n\r\n", left = u"\r\n\r\n";
  // The last size is 1, so each of the 2 * 10 index pairs gets a line of its own with a single
  // value.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 10; ++j) {
      const std::u16string value = i == 1 && j == 9 ? u"7." : u"0.";
      // One character per index is enough because i and j stay below 10.
      const std::u16string si(1, static_cast<char16_t>(u'0' + i)), sj(1, static_cast<char16_t>(u'0' + j));
      for (const bool r : {true, false}) {
        std::u16string& text = r ? right : left;
        text += u'(';
        // Indices are padded to the digits of the largest size and follow the same alignment as
        // the values: "( 1, 9,*)" on the right, "(1 ,9 ,*)" on the left.
        text += Pad(si, 2, r);
        text += u',';
        text += Pad(sj, 2, r);
        text += u",*)  ";
        text += Pad(value, 15, r);
        text += u"\r\n";
      }
    }
  EXPECT_EQ(Output(make + u"math::outm(A, 6, 1, 1), 0"), right);
  EXPECT_EQ(Output(make + u"math::outm(A, 6, 0, 1), 0"), left);
}

TEST_F(MathConstructorsTest, OutmReturnsItsArrayAndRefusesWhatItCannotPrint) {
  EXPECT_EQ(Result(u"math::outm(math::matrix(1, 1, 5))").type, matrix_);
  // Code 1 stands for the wrong number of arguments, none or five, and code 2 for an argument that
  // is not an array, boxed numbers included.
  EXPECT_EQ(Failure(u"math::outm()"), (ErrorSeen{1, u"math::outm", 1}));
  EXPECT_EQ(Failure(u"math::outm(math::array(1), 6, 1, 1, 1)"), (ErrorSeen{1, u"math::outm", 1}));
  EXPECT_EQ(Failure(u"math::outm(5)"), (ErrorSeen{1, u"math::outm", 2}));
  EXPECT_EQ(Failure(u"math::outm(math::rn(5))"), (ErrorSeen{1, u"math::outm", 2}));
  // Without an output nothing is printed and the result is -1.
  engine.insert_key("QnMessage", 9, TVX_KEY_SINK, nullptr, 0, nullptr);
  // This comes last because the null sink stays in place for the rest of the test.
  EXPECT_EQ(Result(u"math::outm(math::matrix(1, 1, 5))").value, -1);
}

}  // namespace
}  // namespace mathtest
