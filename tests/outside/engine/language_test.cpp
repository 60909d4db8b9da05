// The script language: source text -> values, or -> compile error code and range.
#include <cmath>

#include "tests/outside/engine/engine_harness.h"

namespace enginetest {
namespace {

using namespace tavrix;  // the compile error codes

// Feeds script sources to the harness engine and compares what comes back: the values of a run,
// the compile code with its character range, the run result and the text output. Two table tests
// cover most of the grammar with one source per row, and the tests after them each pin down one
// limit, run error or route into a type's callback. Run is used where values or output matter,
// Compile where only the code and range do. Names under test:: come from the small extension
// library, so those rows also exercise calls across that border.
struct ValueCase {
  const char16_t* source;
  // One entry per expression statement, in source order. "f(x,y) = x+y; f(2,3);" expects the
  // single value 5, since neither the definition nor the closing semicolon adds one.
  std::vector<double> values;
};

// googletest constructs the fixture anew for each TEST_F, so the engine member is new per test.
// Within a test it lives on, which the checks that run a second source after an error depend on.
class LanguageTest : public ::testing::Test {
 protected:
  Engine engine;
};

// Compares values statement by statement. The grouping rows give a different number for each
// reading: 2^3^2 is 2^9 = 512 because ^ groups to the right, where (2^3)^2 would be 64, and 7-2-1
// is 4 because minus groups to the left, where 7-(2-1) would be 6.
TEST_F(LanguageTest, EvaluatesSourcesToTheirValues) {
  // A body is a comma list whose last expression is the value: g(3) sets a = 6 and b = 7 and
  // yields 42. In the until row with continue, the round with i = 2 skips the sum, so s gathers
  // 1+3+4 = 8. String values are offsets that count the terminators: "ab" fills 0 to 2, "c" starts
  // at 3 and "" at 5.
  const ValueCase cases[] = {
      // arithmetic, precedence and associativity
      {u"1+2*3; (1+2)*3; 2^3^2; 7-2-1; 8/2/2; 2^-1", {7, 9, 512, 4, 2, 0.5}},
      {u"-(2^2); (-2)^2; 3^2; -3*-2; !0; !5; +4", {-4, 4, 9, 6, 1, 0, 4}},
      {u"1<2; 2<1; 2<=2; 3>=4; 1==1; 1!=1; 0||0; 0||3; 2&&0; 2&&3", {1, 0, 1, 0, 1, 0, 0, 1, 0, 1}},
      {u"1.5e2; .25; 1e-3; 10.", {150, 0.25, 0.001, 10}},
      {u"0/0 == 0/0", {0}},
      // definitions, parameters, locals, statics, commons; definitions produce no value
      {u"f(x,y) = x+y; f(2,3);", {5}},
      {u"g(x : a, b) = a = x*2, b = a+1, a*b; g(3)", {42}},
      {u"c(: static n) = n++; c(); c(); c()", {0, 1, 2}},
      {u"c(: static n) = ++n; c(); c()", {1, 2}},
      {u"s(v : : : common k) = k = v; r(: : : common k) = k; s(9); r()", {9, 9}},
      {u"s(v : : static t : common k) = t = v, k = t; r(: : : common k) = k; s(4); r()", {4, 4}},
      {u"s(v : static t : common k) = t = t+v, k = t; r(: common k) = k; s(4); s(1); r()", {4, 5, 5}},
      {u"k = 11; k()", {11}},
      {u"f(x) = x*x; g(x) = f(x)+f(x+1); g(2)", {13}},
      {u"fact(n) = which(n <= 1, 1, n*fact(n-1)); fact(10)", {3628800}},
      {u"fib(n) = if(n < 2, return(n)), fib(n-1)+fib(n-2); fib(20)", {6765}},
      {u"later(x) = earlier(x)*2; earlier(x) = x+1; later(1)", {4}},
      // control forms
      {u"f(x) = if(x > 0, 10); f(1); f(-1)", {10, 0}},
      {u"f(x) = which(x == 1, 10, x == 2, 20, 30); f(1); f(2); f(3)", {10, 20, 30}},
      {u"f(x) = which(x, 5); f(0); f(1)", {0, 5}},
      {u"f(: i, s) = while(i < 5, s = s+i, i++), s; f()", {10}},
      {u"f(: i) = until(i++, i >= 7), i; f()", {7}},
      {u"f(: i) = while(1, if(i >= 3, break()), i++), i; f()", {3}},
      {u"f(: i, s) = while(i < 6, i++, if(i == 2 || i == 4, continue()), s = s+i), s; f()", {15}},
      {u"f(: i, s) = until(i++, if(i == 2, continue()), s = s+i, i >= 4), s; f()", {8}},
      {u"f(: i) = while(i < 10, i = i + 1 + break()), i; f()", {0}},
      {u"f(x) = return(x*2), 99; f(4)", {8}},
      {u"f(x) = if(x != 1, 5); f(1); f(2)", {0, 5}},
      {u"f(x) = which(x > 1, 1, x <= 0, 2, 3); f(2); f(0); f(0.5)", {1, 2, 3}},
      {u"f(x) = which(x < 1, 1, 2); g(x) = which(!(x >= 1), 1, 2); f(0/0); g(0/0)",
       {2, 1}},  // NaN compares false
      {u"f(x, y) = which(x == y, 1, x != y, 2); f(1, 1); f(1, 2); f(0/0, 0/0)", {1, 2, 2}},
      {u"f(x, y) = which(x < y, 1, x > y, 2, x <= y, 3, x >= y, 4, 5); f(1, 2); f(2, 1); f(0/0, 1)",
       {1, 2, 5}},
      {u"f(x) = which(x == 1, 1, x != 2, 2, 3); f(1); f(3); f(2)", {1, 2, 3}},
      {u"f(x) = which(x > 1, 1, x < -1, 2, x >= 1, 3, x <= -1, 4, 5); f(2); f(-2); f(1); f(-1); f(0)",
       {1, 2, 3, 4, 5}},
      {u"c(: static n) = n++, n; c(); c()", {1, 2}},
      // &v on statics and commons, into extensions and script functions
      {u"f(: : static s) = s = 5, test::twice(&s), s; f(); f()", {10, 10}},
      {u"inc(x) = x = x+1; f(: : : common c) = inc(&c), inc(&c), c; f()", {2}},
      // built-in functions
      {u"sqrt(16); abs(-3); floor(2.7); ceil(2.1); int(-2.7); sgn(-5); sgn(0)", {4, 3, 2, 3, -2, -1, 0}},
      {u"max(2,3); min(2,3); pow(2,10); fmod(7,3); atan2(0,1); exp(0); ln(1); lg(1000)",
       {3, 2, 1024, 1, 0, 1, 0, 3}},
      // strings are indexes into the module's string table
      {u"\"ab\"; \"c\"; \"\"", {0, 3, 5}},
      // registered functions and constants of a library
      {u"test::sum(1,2,3); test::sum(); test::k; test::n", {6, 0, 2.5, 7}},
      {u"f(: v) = v = 5, test::twice(&v), v; f()", {10}},
      {u"f(: v) = v = 5, test::twice(v), v; f()", {5}},
      {u"sq(x) = x*x; test::call(@sq, 7)", {49}},
      {u"fact(n) = which(n <= 1, 1, n*test::call(@fact, n-1)); fact(6)", {720}},
      // script call with &: copy-in and copy-out through the callee's parameters
      {u"inc(x) = x = x+1; f(: v) = v = 1, inc(&v), inc(&v), v; f()", {3}},
      {u"inc(x) = x = x+1; f(: v) = v = 1, inc(v), v; f()", {1}},
      {u"/* comment */ 1 // to the end\n; 2", {1, 2}},
  };
  // Rows define f again and again on the same engine, although a second f within one source is a
  // compile error. Each Run therefore has to replace the definitions of the row before it.
  for (const ValueCase& c : cases) {
    Outcome o = engine.Run(c.source);
    // Fatal, so a row that does not compile ends the whole table. The message carries the reported
    // range to locate the fault in the source.
    ASSERT_EQ(o.compile_code, 0) << Narrow(c.source) << " at " << o.error_begin << ".." << o.error_end;
    EXPECT_EQ(o.run_result, 0) << Narrow(c.source) << " " << Narrow(o.output);
    // The sizes must agree before the loop below indexes o.values. A run that stops early returns
    // fewer values, and the loop would read past the end.
    ASSERT_EQ(o.values.size(), c.values.size()) << Narrow(c.source);
    // A NaN equals nothing, itself included, so it could not be listed as an expected value. The
    // NaN rows turn it into a plain number first, through a comparison or a which branch.
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_DOUBLE_EQ(o.values[i], c.values[i]) << Narrow(c.source);
  }
}

struct ErrorCase {
  const char16_t* source;
  // Positions start at 0 and both ends are inclusive. In f(x) = "a\q" the bad escape is the
  // backslash at 9 and the q at 10, and a fault of one character has begin equal to end.
  int32_t code, begin, end;
};

// Some rows mark deliberate limits of the grammar. -x^2 is refused instead of being given a
// reading, which is why the value table writes -(2^2) and (-2)^2, while 2^-1 is accepted there.
TEST_F(LanguageTest, ReportsCompileErrorsWithTheirRange) {
  // A missing operand is reported at the token standing in its place, such as the ) at 11 in "(x
  // +)" or the * at 11 in "x + * 2". With nothing after the operator, the operator itself is the
  // range, as the + at 9 in "x +".
  const ErrorCase cases[] = {
      {u"f(x) = (x+1", kCompileUnpairedBracket, 7, 7},
      {u"f(x) = x+1)", kCompileUnpairedBracket, 10, 10},
      {u"f(x) = a[1)", kCompileUnpairedBracket, 8, 10},
      {u"f(x) = ;", kCompileNoExpression, 5, 5},
      {u"f(x) = \"a\\q\"", kCompileBadEscape, 9, 10},
      {u"f(x) = \"abc", kCompileOpenString, 7, 10},
      {u"1 # 2", kCompileUnknownCharacter, 2, 2},
      {u"1 | 2", kCompileUnknownCharacter, 2, 2},
      {u"if(x) = 1", kCompileBadName, 0, 1},
      {u"sin(x) = 1", kCompileBadName, 0, 2},
      {u"m::f(x) = 1", kCompileBadName, 0, 3},
      {u"f(2) = 1", kCompileBadParameterStart, 2, 2},
      {u"f(x:a:b:c:d) = 1", kCompileTooManyColons, 9, 9},
      {u"f(x,) = 1", kCompileBadParameter, 4, 4},
      {u"f(x,,y) = 1", kCompileBadParameter, 4, 4},
      {u"f(: i) = while(1, continue(1))", kCompileContinueArguments, 18, 28},
      {u"f(x) = continue()", kCompileContinueOutsideLoop, 7, 16},
      {u"f(: i) = while(1, break(2))", kCompileBreakArguments, 18, 25},
      {u"f(x) = break()", kCompileBreakOutsideLoop, 7, 13},
      {u"f(x) = if(x)", kCompileTooFewArguments, 7, 11},
      {u"f(x) = which(x)", kCompileTooFewArguments, 7, 14},
      {u"1.2.3", kCompileBadNumber, 0, 4},
      {u"2x", kCompileBadNumber, 0, 1},
      {u"1e+", kCompileBadNumber, 0, 2},
      {u"f(x) = x + &x", kCompileBadAddressOf, 11, 11},
      {u"f(x) = test::twice(&(x))", kCompileBadAddressOf, 19, 20},
      {u"f(x) = 3++", kCompileBadIncrement, 8, 9},
      {u"f(x) = ++3", kCompileBadIncrement, 7, 9},
      {u"f(x) = 2*()", kCompileEmptyBrackets, 9, 10},
      {u"f(x) = -", kCompileBadUnary, 7, 7},
      {u"f(x) = 1 = 2", kCompileBadAssignment, 9, 9},
      {u"f(x) = x =", kCompileBadAssignment, 9, 9},
      {u"f(x) = 1 2", kCompileSyntax, 9, 9},
      {u"f(x) = x + * 2", kCompileSyntax, 11, 11},
      {u"f(x) = x +", kCompileSyntax, 9, 9},
      {u"f(x) = (x +)", kCompileSyntax, 11, 11},
      {u"f(x) = y", kCompileUnknownVariable, 7, 7},
      {u"1 + x", kCompileUnknownVariable, 4, 4},
      {u"f(x) = test::nothing", kCompileUnknownVariable, 7, 19},
      {u"f(x) = g(x)", kCompileUnknownFunction, 7, 10},
      {u"f(x) = @g", kCompileUnknownFunction, 7, 8},
      {u"f(x) = sin(x, x)", kCompileFirstLevelArguments, 7, 15},
      {u"f(x) = sin()", kCompileFirstLevelArguments, 7, 11},
      {u"f(x) = max(x)", kCompileSecondLevelArguments, 7, 12},
      {u"f(static a) = 1", kCompileMisplacedStatic, 2, 7},
      {u"f(x : : : static a) = 1", kCompileMisplacedStatic, 10, 15},
      {u"f(x : a static b) = 1", kCompileMisplacedStatic, 8, 13},
      {u"f(x) = 1; f(y) = 2", kCompileDuplicateFunction, 10, 10},
      {u"f(x) = -x^2", kCompileUnaryBeforePower, 7, 10},
      {u"f(x) = 2^-x^2", kCompileUnaryBeforePower, 9, 12},
      {u"f(x,y) = x; f(1)", kCompileRealCallArguments, 12, 15},
      {u"f(x) = test::twice(1, 2)", kCompileRealCallArguments, 7, 23},
      {u"f(x, x) = 1", kCompileDuplicateParameter, 5, 5},
      {u"f(x : a, x) = 1", kCompileDuplicateParameter, 9, 9},
      {u"f(x) = x /* open", kCompileOpenComment, 9, 15},
  };
  // The checks are all non-fatal, so a wrong code still shows its range and the remaining rows
  // still run.
  for (const ErrorCase& c : cases) {
    Outcome o = engine.Compile(c.source);
    EXPECT_EQ(o.compile_code, c.code) << Narrow(c.source);
    EXPECT_EQ(o.error_begin, c.begin) << Narrow(c.source);
    EXPECT_EQ(o.error_end, c.end) << Narrow(c.source);
  }
}

// Long and deep sources stress different things: a chain of 1500 terms is flat, while nested
// brackets grow in depth. The bracket limit lies somewhere between the 200 that must work and the
// 1000 that must be refused.
TEST_F(LanguageTest, LongSumsAndDeepBracketsWithinTheLimitsCompile) {
  std::u16string sum = u"1";
  // The string starts with one term and the loop adds 1499 more, so the sum is 1500.
  for (int i = 1; i < 1500; ++i) sum += u"+1";
  std::u16string nested = std::u16string(200, u'(') + u"7" + std::u16string(200, u')');
  Outcome o = engine.Run(sum + u";" + nested);
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.values, (std::vector<double>{1500, 7}));
  // Excessive depth has to come back as an ordinary compile code, not exhaust the native stack.
  Outcome deeper = engine.Compile(std::u16string(1000, u'(') + u"7" + std::u16string(1000, u')'));
  EXPECT_EQ(deeper.compile_code, kCompileTooLong);
}

// The literal takes positions 0 to 3, the semicolon 4 and the space 5, so y is at 6. Counted in
// UTF-8 bytes, three for each of the two characters, y would be at 10.
TEST_F(LanguageTest, RangesCountUtf16Characters) {
  Outcome o = engine.Compile(u"\"数值\"; y");
  EXPECT_EQ(o.compile_code, kCompileUnknownVariable);
  EXPECT_EQ(o.error_begin, 6);
  EXPECT_EQ(o.error_end, 6);
}

TEST_F(LanguageTest, PrintWritesStringsAndNumbersToTheOutputKey) {
  Outcome o = engine.Run(
      u"f(x) = print(\"x=\", x, \"\\r\\n\"); f(2.5); test::str(\"汉字\"); print(1/3, \" \", 1e-5)");
  ASSERT_EQ(o.compile_code, 0);
  // test::str prints its own argument, so its text lands between the two prints with no separator.
  // Numbers show up to 15 significant digits and an exponent without padding.
  EXPECT_EQ(o.output, u"x=2.5\r\n汉字0.333333333333333 1E-5");
  // print yields 0 and test::str yields the length of its string, here 2.
  EXPECT_EQ(o.values, (std::vector<double>{0, 2, 0}));
}

TEST_F(LanguageTest, DeepRecursionIsARunErrorNotACrash) {
  // The 1 before the endless call proves that earlier values are kept, and the 2 after it must
  // never be evaluated.
  Outcome o = engine.Run(u"down(n) = down(n+1); 1; down(0); 2");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_NE(o.run_result, 0);
  EXPECT_EQ(o.values, std::vector<double>{1});  // the run stops at the error
  EXPECT_NE(o.output.find(u"Tavrix::recursion"), std::u16string::npos);
  // The engine is usable afterwards.
  EXPECT_EQ(engine.Run(u"3").values, std::vector<double>{3});
}

// Each level passes through test::call and back into the engine, so native frames pile up as well.
// The error carries another name here than it does for plain script recursion.
TEST_F(LanguageTest, DeepReentryThroughAnExtensionIsARunError) {
  Outcome o = engine.Run(u"down(n) = test::call(@down, n+1); down(0)");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_NE(o.run_result, 0);
  EXPECT_NE(o.output.find(u"Tavrix::RealCal"), std::u16string::npos);
}

// f(3) asks for error 3 and then for error 4. The extension's Fail sets an error only while none
// is pending, so the output may contain a 3 but no 4.
TEST_F(LanguageTest, RunErrorStopsTheRunAndIsReportedOnce) {
  Outcome o = engine.Run(u"f(x) = test::fail(x), test::fail(x+1), 5; 1; f(3); 2");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.values, std::vector<double>{1});
  EXPECT_NE(o.output.find(u"test::fail"), std::u16string::npos);
  EXPECT_NE(o.output.find(u"3"), std::u16string::npos);
  EXPECT_EQ(o.output.find(u"4"), std::u16string::npos);  // the second error never replaces the first
  // The next run starts without the error.
  EXPECT_EQ(engine.Run(u"7").values, std::vector<double>{7});
}

TEST_F(LanguageTest, ObjectOperatorsAndIndexingGoThroughTheTypeCallback) {
  // The writes make a = (0,4,0) and b = (0,5,1), so c = (0,9,1) and the weighted sum is 0 + 90 +
  // 100 = 190. The weights keep the three elements apart in one number.
  Outcome o = engine.Run(
      u"f(: a, b, c) = a = test::vec(3), b = test::vec(3), a[1] = 4, b[1] = 5, b[2] = 1, c = a + b, "
      u"c[0] + 10*c[1] + 100*c[2]; f();"
      u"g(: a) = a = test::vec(2), a; g()");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.run_result, 0) << Narrow(o.output);
  // Only f() adds a value. g() returns an object, which appears in the output instead of the value
  // list.
  EXPECT_EQ(o.values, std::vector<double>{190});
  EXPECT_EQ(o.output, u"<vector>");  // an object's value goes to its information code
}

// A power of an object goes to its type's callback whether the exponent is
// written as a number or held in a variable.
TEST_F(LanguageTest, ObjectPowerWithANumberGoesThroughTheTypeCallback) {
  // Both powers turn (2,3) into (8,27), which reads as 8 + 270 = 278. The factor 1000 puts the
  // variable exponent's result beside the literal's, giving 278278. g repeats the check with a
  // fractional exponent.
  Outcome o = engine.Run(
      u"f(: a, b, c, k) = a = test::vec(2), a[0] = 2, a[1] = 3, k = 3, b = a ^ 3, c = a ^ k, "
      u"b[0] + 10*b[1] + 1000*(c[0] + 10*c[1]); f();"
      u"g(: a, b) = a = test::vec(2), a[1] = 5, b = a ^ 0.5, b[1]; g()");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.run_result, 0) << Narrow(o.output);
  EXPECT_EQ(o.values, (std::vector<double>{278278, std::sqrt(5.0)}));
}

TEST_F(LanguageTest, EmptyBracketsPassTheObjectAlone) {
  // v[] is code 33 with m = 0, v[] = x code 32 with m = 1.
  Outcome o = engine.Run(u"f(: a) = a = test::vec(3), a[] = 2, a[1] = 5, a[] + a[0] + a[1]; f()");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.run_result, 0) << Narrow(o.output);
  // After a[] = 2 and a[1] = 5 the vector is (2,5,2). Reading a[] gives the count 3, so the sum is
  // 3 + 2 + 5 = 10.
  EXPECT_EQ(o.values, std::vector<double>{10});
  // Compiled only, because a holds no object in these functions. The forms are an index on the
  // result of empty brackets, a bracketed operand, and a blank between the brackets.
  const Outcome parsed = engine.Compile(u"f(: a) = a[][0]; g(: a) = (a)[]; h(: a) = a[ ] = 1");
  EXPECT_EQ(parsed.compile_code, 0);
  // Only wholly empty brackets are exempt from needing operands; a lone comma still lacks them.
  EXPECT_EQ(engine.Compile(u"f(: a) = a[,]").compile_code, kCompileSyntax);
}

TEST_F(LanguageTest, IndexingAPlainNumberIsARunError) {
  // A plain number has no type callback to turn to, so the engine itself must raise the error,
  // both with an index and with empty brackets.
  for (const char16_t* source : {u"f(: a) = a = 3, a[0]; f()", u"f(: a) = a = 3, a[]; f()"}) {
    Outcome o = engine.Run(source);
    ASSERT_EQ(o.compile_code, 0);
    EXPECT_NE(o.run_result, 0);
    EXPECT_NE(o.output.find(u"Tavrix::[]"), std::u16string::npos);
  }
}

TEST_F(LanguageTest, ANulIsAnUnknownCharacterWhereverItStands) {
  using namespace std::string_literals;
  const struct {
    // A string object built with the s suffix keeps its length. Through a plain character pointer
    // the source would end at the NUL and the rest would go untested.
    std::u16string source;
    // Zero-based index of the NUL, which is both begin and end of the range: in print("a\0b") the
    // quote is at 6, the a at 7 and the NUL at 8.
    int32_t at;
  } cases[] = {
      {u"1;\0 2;\n3;"s, 2},
      {u"print(\"a\0b\");"s, 8},
      {u"1; // note \0 more\n2;"s, 11},
      {u"1; /* \0 */ 2;"s, 6},
      {u"f(x) = x;\0"s, 9},
  };
  for (const auto& c : cases) {
    const Outcome o = engine.Compile(c.source);
    EXPECT_EQ(o.compile_code, kCompileUnknownCharacter) << Narrow(c.source);
    EXPECT_EQ(o.error_begin, c.at) << Narrow(c.source);
    EXPECT_EQ(o.error_end, c.at) << Narrow(c.source);
  }
  // An earlier fault still comes first.
  EXPECT_EQ(engine.Compile(u"1 # 2;\0"s).error_begin, 2);
}

}  // namespace
}  // namespace enginetest
