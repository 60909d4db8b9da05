// QnOpt32W in the real engine: loading and unloading, the keyword constants,
// and qnopt::SimOpt run from scripts (errors, first simplices, minima,
// write-back and the printed result line).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "extensions/common/format_real.h"
#include "outside/engine/compile_error_codes.h"
#include "tests/extensions/opt/printed_numbers.h"
#include "tests/extensions/opt/qnopt_engine.h"

namespace qnopttest {
namespace {

TEST(QnOptLibrary, RegistersTheKeywordsWithTheirCodes) {
  Engine engine;
  ASSERT_EQ(engine.LoadResult(), 1);
  const char* keywords[] = {"optmax",      "optbuf",        "opteps",          "optdx",        "optit",
                            "optinimode",  "optmode",       "optstep",         "optsame",      "optsameeps",
                            "optarray",    "optarraybegin", "optarraystarter", "optdebug",     "optexpand",
                            "optcontract", "optfast",       "optbufd",         "optdeep",      "optmaxmax",
                            "opt0",        "optbase",       "optrange",        "optautorange", "optmin0",
                            "optconfun",   "optstarter",    "optpara",         "optthis",      "optout",
                            "optnum",      "optabs",        "optsameabs",      "optexact",     "optoutmin",
                            "optwaynull",  "optwaysim",     "optwaysimdeep",   "optwayconfra"};
  std::u16string source;
  for (const char* k : keywords) {
    source += u"qnopt::";
    for (const char* c = k; *c; ++c) source += static_cast<char16_t>(*c);
    source += u";\n";
  }
  const Outcome r = engine.Execute(source);
  ASSERT_EQ(r.compile_code, 0);
  ASSERT_EQ(r.values.size(), 39u);
  for (int code = 0; code < 39; ++code) EXPECT_EQ(r.values[code], code) << keywords[code];
  // Every constant is accepted, the one named by a blank too: no refusal box.
  EXPECT_TRUE(Captured().boxes.empty());
}

TEST(QnOptLibrary, RefusesToLoadWithoutTheDataExtension) {
  Engine engine(/*with_data=*/false);
  EXPECT_EQ(engine.LoadResult(), 0);
  ASSERT_EQ(Captured().boxes.size(), 1u);
  EXPECT_EQ(Captured().boxes[0].text, u"该库需要QnData32W.dll的支持！请先加载QnData32W.dll。");
  EXPECT_EQ(Captured().boxes[0].caption, u"QnSystem");
  EXPECT_EQ(Captured().boxes[0].style, 2 | 0x100);  // question icon, owned by the focus window
  EXPECT_EQ(engine.Execute(u"qnopt::optmax;").compile_code, tavrix::kCompileUnknownVariable);
  EXPECT_EQ(engine.Execute(u"f(x) = x; qnopt::SimOpt(@f);").compile_code, tavrix::kCompileUnknownFunction);
  EXPECT_EQ(engine.Unload(), 1);
}

TEST(QnOptLibrary, UnloadRemovesWhatWasRegistered) {
  Engine engine;
  ASSERT_EQ(engine.LoadResult(), 1);
  ASSERT_EQ(engine.Execute(u"f(x) = x^2; qnopt::SimOpt(@f, qnopt::optout, 0);").compile_code, 0);
  EXPECT_EQ(engine.Unload(), 1);
  EXPECT_EQ(engine.Execute(u"qnopt::optmax;").compile_code, tavrix::kCompileUnknownVariable);
  EXPECT_EQ(engine.Execute(u"f(x) = x; qnopt::SimOpt(@f);").compile_code, tavrix::kCompileUnknownFunction);
}

TEST(QnOptLibrary, NeedsEveryKernelExportOfItsList) {
  // DeleteKey and DeleteFor are bound but never called; a kernel without
  // either is still refused, silently and before anything is called.
  struct Case {
    const char* kernel;
    int calls_expected;  // 0: refused at binding; more: it went on to look for keys
  };
  const Case cases[] = {
      {NUMORA_TEST_DIR "/qnopt_fake_kernel_delete_key.so", 0},
      {NUMORA_TEST_DIR "/qnopt_fake_kernel_delete_for.so", 0},
      {NUMORA_TEST_DIR "/qnopt_fake_kernel_complete.so", 1},
  };
  void* qnopt = dlopen(NUMORA_DLL_DIR "/QnOpt32W.dll", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(qnopt, nullptr);
  auto entry = reinterpret_cast<TvxLibraryEntry>(dlsym(qnopt, "QnDll32W"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kernel);
    void* kernel = dlopen(c.kernel, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(kernel, nullptr) << dlerror();
    auto calls = reinterpret_cast<int (*)()>(dlsym(kernel, "FakeKernelCalls"));
    EXPECT_EQ(entry(kernel, 1, nullptr), 0);
    if (c.calls_expected == 0)
      EXPECT_EQ(calls(), 0);
    else
      EXPECT_GE(calls(), c.calls_expected);
    dlclose(kernel);
  }
  dlclose(qnopt);
}

struct ErrorCase {
  const char16_t* call;  // arguments of SimOpt; f has two parameters, k none
  int32_t code;
};

TEST(SimOpt, ErrorCodes) {
  const std::vector<ErrorCase> cases = {
      {u"", 1},
      {u"@f, qnopt::optmax", 1},
      {u"@f, qnopt::optout, 0, qnopt::opteps", 1},
      {u"1", 2},  // the low 32 bits of 1.0 are 0: no function
      {u"@k", 2},
      {u"@f, qnopt::optbuf, 1", 3},
      {u"@f, qnopt::optbase, 1", 3},
      {u"@f, 21.7, 1", 3},
      {u"@f, qnopt::optrange, 0, 1, 0, 1", 3},
      {u"@f, qnopt::optmax, 5, 3", 3},      // 3 is read as a keyword (optdx)
      {u"@f, qnopt::optstarter, 1, 2", 3},  // too short: takes none, 1 is optbuf
      {u"@f, qnopt::optstep, -1", 4},
      {u"@f, qnopt::optmax, 0", 4},
      {u"@f, qnopt::optmax, 0.9", 4},
      {u"@f, qnopt::optmax, sqrt(-1)", 4},
      {u"@f, qnopt::opteps, 0", 4},
      {u"@f, qnopt::opteps, sqrt(-1)", 4},
      {u"@f, qnopt::optexpand, 0", 4},
      {u"@f, qnopt::optcontract, -0.5", 4},
  };
  Engine engine;
  ASSERT_EQ(engine.LoadResult(), 1);
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(Narrow(c.call));
    const Outcome r =
        engine.Execute(u"f(x, y) = x^2 + y^2; k = 1; qnopt::SimOpt(" + std::u16string(c.call) + u");");
    ASSERT_EQ(r.compile_code, 0);
    ExpectRunError(r, u"qnopt::SimOpt", c.code);
    EXPECT_EQ(r.text.find(u"\r\n0."), std::u16string::npos) << "printed a result";
  }
}

TEST(SimOpt, ShortStarterTakesNoValues) {
  // optstarter needs three values here; with two behind it, it takes none
  // and 29 (optout) 0 is read as an option: the run succeeds silently.
  Engine engine;
  const Outcome r = engine.Execute(u"f(x, y) = x^2 + y^2; qnopt::SimOpt(@f, qnopt::optstarter, 29, 0);");
  ASSERT_EQ(r.compile_code, 0);
  EXPECT_EQ(r.run_result, 0);
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_GT(r.values[0], 0);
  EXPECT_TRUE(r.pieces.empty());
}

struct SimplexCase {
  const char* name;
  const char16_t* options;
  std::vector<std::vector<double>> first;  // the first three points evaluated
};

TEST(SimOpt, FirstSimplex) {
  const double p = (std::sqrt(3.0) + 1) / 2.828;
  const double q = (std::sqrt(3.0) - 1) / 2.828;
  const std::vector<SimplexCase> cases = {
      {"default, starter ignored", u"qnopt::optstarter, 1, 2, 0.5", {{0, 0}, {p, q}, {q, p}}},
      {"step 0 without starter acts as 1", u"qnopt::optstep, 0", {{0, 0}, {p, q}, {q, p}}},
      {"step 2", u"qnopt::optstep, 2", {{0, 0}, {2 * p, 2 * q}, {2 * q, 2 * p}}},
      {"around the starter", u"qnopt::optstep, 0, qnopt::optstarter, 1, 2, 0.5", {{1, 2}, {0.5, 2}, {1, 1}}},
  };
  Engine engine;
  for (const SimplexCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = engine.Execute(
        u"f(x, y) = print(x, \" \", y, \"\\r\\n\"), (x - 3)^2 + y^2;"
        u"qnopt::SimOpt(@f, qnopt::optout, 0, qnopt::optmax, 1, " +
        std::u16string(c.options) + u");");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.values, std::vector<double>{1});  // exactly one iteration
    const auto lines = Lines(r.text);
    ASSERT_GE(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(lines[i].size(), 2u);
      for (int j = 0; j < 2; ++j) EXPECT_NEAR(lines[i][j], c.first[i][j], 1e-13) << i << "," << j;
    }
  }
}

struct MinimumCase {
  const char* name;
  // Runs SimOpt silently with the result written into a, b, ... and prints
  // them, the value last.
  const char16_t* source;
  std::vector<double> minimum;  // the point, then the value
  double tolerance;
};

TEST(SimOpt, MinimaOfClassicFunctions) {
  const std::vector<MinimumCase> cases = {
      {"Rosenbrock, 2 variables",
       u"f(x, y) = 100*(y - x^2)^2 + (1 - x)^2;"
       u"m(: a, b, v) = qnopt::SimOpt(@f, qnopt::optout, 0, qnopt::optstarter, &a, &b, &v),"
       u"  print(a, \" \", b, \" \", v);",
       {1, 1, 0},
       1e-7},
      {"Rosenbrock, 2 variables from (-1.2, 1)",
       u"f(x, y) = 100*(y - x^2)^2 + (1 - x)^2;"
       u"m(: a, b, v) = a = -1.2, b = 1, v = 1.05,"
       u"  qnopt::SimOpt(@f, qnopt::optout, 0, qnopt::optstep, 0, qnopt::optstarter, &a, &b, &v),"
       u"  print(a, \" \", b, \" \", v);",
       {1, 1, 0},
       1e-7},
      {"Rosenbrock, 5 variables",
       u"f(a, b, c, d, e) = 100*(b - a^2)^2 + (1 - a)^2 + 100*(c - b^2)^2 + (1 - b)^2"
       u"  + 100*(d - c^2)^2 + (1 - c)^2 + 100*(e - d^2)^2 + (1 - d)^2;"
       u"m(: a, b, c, d, e, v) = qnopt::SimOpt(@f, qnopt::optout, 0, qnopt::optmax, 20000,"
       u"  qnopt::optstarter, &a, &b, &c, &d, &e, &v),"
       u"  print(a, \" \", b, \" \", c, \" \", d, \" \", e, \" \", v);",
       {1, 1, 1, 1, 1, 0},
       1e-6},
      {"shifted quadratic with a minimum far from 0",
       u"f(x, y, z) = (x - 3)^2 + 2*(y + 1)^2 + 0.5*(z - 0.25)^2 + 7;"
       u"m(: a, b, c, v) = qnopt::SimOpt(@f, qnopt::optout, 0, qnopt::optstarter, &a, &b, &c, &v),"
       u"  print(a, \" \", b, \" \", c, \" \", v);",
       {3, -1, 0.25, 7},
       1e-6},
  };
  Engine engine;
  for (const MinimumCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = engine.Execute(std::u16string(c.source) + u"m();");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), 1u) << Narrow(r.text);
    ASSERT_EQ(lines[0].size(), c.minimum.size()) << Narrow(r.text);
    for (std::size_t j = 0; j < c.minimum.size(); ++j)
      EXPECT_NEAR(lines[0][j], c.minimum[j], c.tolerance) << j;
  }
}

// The script that both prints the result and leaves it in the commons A, B, V.
constexpr const char16_t* kResultScript =
    u"f(x, y) = (x - 1)^2 + (y + 2)^2 + 0.125;"
    u"m(: a, b, v : common A, B, V) = qnopt::SimOpt(@f, qnopt::optstarter, &a, &b, &v OPTIONS),"
    u"  A = a, B = b, V = v, 0;"
    u"ga(: common A) = A; gb(: common B) = B; gv(: common V) = V;"
    u"m(); ga(); gb(); gv();";

std::u16string ResultScript(const std::u16string& options) {
  std::u16string s = kResultScript;
  s.replace(s.find(u" OPTIONS"), 8, options);
  return s;
}

TEST(SimOpt, PrintsTheResultLinePieceByPiece) {
  Engine engine;
  const Outcome r = engine.Execute(ResultScript(u""));
  ASSERT_EQ(r.compile_code, 0);
  ASSERT_EQ(r.values.size(), 4u);
  const double a = r.values[1];
  const double b = r.values[2];
  const double v = r.values[3];
  EXPECT_NEAR(a, 1, 1e-7);
  EXPECT_NEAR(b, -2, 1e-7);
  EXPECT_NEAR(v, 0.125, 1e-14);
  // A line break, then each number with its own run of blanks up to 26
  // characters; the value is padded too.
  std::vector<std::u16string> expected = {u"\r\n"};
  for (double x : {a, b, v}) {
    const std::u16string text = numora::ext::FormatReal(16, x);
    expected.push_back(text);
    if (text.size() < 26) expected.push_back(std::u16string(26 - text.size(), u' '));
  }
  EXPECT_EQ(r.pieces, expected);
}

TEST(SimOpt, WritesBackWithoutPrinting) {
  struct Case {
    const char* name;
    const char16_t* options;
    bool remove_output_key;
  };
  const std::vector<Case> cases = {
      {"optout 0", u", qnopt::optout, 0", false},
      {"no output key", u"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    if (c.remove_output_key) engine.RemoveOutputKey();
    const Outcome r = engine.Execute(ResultScript(c.options));
    ASSERT_EQ(r.compile_code, 0);
    EXPECT_TRUE(r.pieces.empty());
    ASSERT_EQ(r.values.size(), 4u);
    EXPECT_NEAR(r.values[1], 1, 1e-7);
    EXPECT_NEAR(r.values[2], -2, 1e-7);
    EXPECT_NEAR(r.values[3], 0.125, 1e-14);
  }
}

TEST(SimOpt, RunErrorInsideTheFunctionShowsNoFalseValue) {
  // An evaluation raises an error of its own. SimOpt keeps that first error
  // and evaluates nothing more; the centroid then has no true value (the
  // engine answers 0 while an error is pending), so the best vertex
  // evaluated before the stop is printed, with its own true value, or
  // nothing when no vertex has one.
  struct Case {
    const char16_t* failing_call;
    bool shown;
  };
  const Case cases[] = {{u"11", true}, {u"30", true}, {u"3", true}, {u"1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.failing_call));
    Engine engine;
    const Outcome r = engine.Execute(u"f(x, y : common calls) = calls++, print(\".\"), if(calls == " +
                                     std::u16string(c.failing_call) +
                                     u", qnopt::SimOpt(1)), (x - 0.3)^2 + (y + 0.2)^2 + 1;"
                                     u"qnopt::SimOpt(@f);");
    ASSERT_EQ(r.compile_code, 0);
    EXPECT_EQ(r.run_result, 1);
    EXPECT_EQ(r.error_name, u"qnopt::SimOpt");
    EXPECT_EQ(r.error_code, 2);
    std::size_t dots = 0;
    while (dots < r.pieces.size() && r.pieces[dots] == u".") ++dots;
    EXPECT_EQ(dots, static_cast<size_t>(std::stoi(Narrow(c.failing_call))));
    if (!c.shown) {
      EXPECT_TRUE(r.pieces.size() == dots || r.pieces[dots] != u"\r\n") << Narrow(r.text);
      continue;
    }
    ASSERT_GT(r.pieces.size(), dots + 6);
    EXPECT_EQ(r.pieces[dots], u"\r\n");
    EXPECT_EQ(r.pieces[dots + 6].size(), 26 - r.pieces[dots + 5].size());  // the padded value
    const double x = std::stod(Narrow(r.pieces[dots + 1]));
    const double y = std::stod(Narrow(r.pieces[dots + 3]));
    const double v = std::stod(Narrow(r.pieces[dots + 5]));
    EXPECT_NEAR(v, (x - 0.3) * (x - 0.3) + (y + 0.2) * (y + 0.2) + 1, 1e-14);
    EXPECT_NE(r.text.find(u"qnopt::SimOpt", 0), std::u16string::npos);  // the engine's report
  }
}

TEST(SimOpt, FunctionAssigningToItsParametersStillConverges) {
  // SimOpt does not refuse such a function; its assignments must not move
  // the simplex.
  Engine engine;
  const Outcome r = engine.Execute(
      u"f(x, y : r) = r = (x - 1)^2 + (y - 2)^2, x = 100, y = -100, r;"
      u"m(: a, b, v) = qnopt::SimOpt(@f, qnopt::optout, 0, qnopt::optstarter, &a, &b, &v),"
      u"  print(a, \" \", b, \" \", v);"
      u"m();");
  ASSERT_EQ(r.compile_code, 0);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 1u) << Narrow(r.text);
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_NEAR(lines[0][0], 1, 1e-7);
  EXPECT_NEAR(lines[0][1], 2, 1e-7);
  EXPECT_NEAR(lines[0][2], 0, 1e-14);
}

}  // namespace
}  // namespace qnopttest
