// Every example the script window ships with, run the way a user runs it:
// through numora_script_run, which loads the real engine and every extension
// library of the "dll" folder and prints the result pane. Each example must
// run to its end without a message box, and the numbers it prints must be
// the expected ones (fixtures/example_values.h, computed independently by
// fixtures/example_values.py).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scripthost/reference_data.h"
#include "scripthost/reference_texts.h"
#include "tests/scripthost/fixtures/example_values.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

struct RunnerOutput {
  int exit_code = -1;
  std::string out;
  std::string err;
};

using numora::testing::ReadBytes;
using numora::testing::ScratchFolder;

RunnerOutput RunScript(const std::string& source) {
  static const ScratchFolder folder;
  static int serial = 0;
  const fs::path base = folder.File("example" + std::to_string(++serial));
  const fs::path script = base.string() + ".txt";
  const fs::path out = base.string() + ".out";
  const fs::path err = base.string() + ".err";
  std::ofstream(script, std::ios::binary) << source;
  const std::string command = std::string("'") + NUMORA_BIN_DIR "/numora_script_run' --limit 60 '" +
                              script.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
  RunnerOutput r;
  const int status = std::system(command.c_str());
  if (status != -1 && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
  r.out = ReadBytes(out);
  r.err = ReadBytes(err);
  return r;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numbers in a text: a sign, digits with a point, and an exponent, not
// glued to a name (x1, Atan2 and the like are no numbers).
std::vector<double> NumbersIn(const std::string& text) {
  std::vector<double> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool after_word = i > 0 && IsWordChar(text[i - 1]);
    std::size_t j = i;
    if (text[j] == '-' || text[j] == '+') ++j;
    const bool starts = j < text.size() && (IsDigit(text[j]) || (text[j] == '.' && j + 1 < text.size() &&
                                                                 IsDigit(text[j + 1])));
    if (after_word || !starts) {
      // Skip a whole name, digits and all.
      if (IsWordChar(text[i]) && text[i] != '.') {
        while (i < text.size() && IsWordChar(text[i])) ++i;
      } else {
        ++i;
      }
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str() + i, &end);
    numbers.push_back(v);
    i = static_cast<std::size_t>(end - text.c_str());
  }
  return numbers;
}

const std::vector<std::string>& Examples() {
  static const std::vector<std::string> examples =
      numora::ParseExamples(numora::kExamplesText, numora::kMoreExamplesText);
  return examples;
}

std::vector<int> ExampleNumbers() {
  std::vector<int> numbers;
  for (int k = 1; k <= static_cast<int>(Examples().size()); ++k) numbers.push_back(k);
  return numbers;
}

const examplevalues::Expected* ExpectedFor(int number) {
  for (const examplevalues::Expected& e : examplevalues::kExpected)
    if (e.number == number) return &e;
  return nullptr;
}

TEST(ExampleNumbers, PickedFromThePaneWithoutNamesAndLabels) {
  EXPECT_EQ(NumbersIn("x1 = 2.5e-3, Atan2 -4 (0,*)  1.5 -.5 qn2d::Vred"),
            (std::vector<double>{2.5e-3, -4, 0, 1.5, -0.5}));
  EXPECT_TRUE(NumbersIn("qnopt::SimOpt math::Lg").empty());
}

TEST(ExampleValues, EveryExampleHasItsExpectedValues) {
  for (int k : ExampleNumbers()) EXPECT_NE(ExpectedFor(k), nullptr) << "example " << k;
  for (const examplevalues::Expected& e : examplevalues::kExpected)
    EXPECT_LE(e.number, static_cast<int>(Examples().size()));
}

class ShippedExample : public ::testing::TestWithParam<int> {};

TEST_P(ShippedExample, PrintsTheExpectedValues) {
  const int number = GetParam();
  const std::string& source = Examples()[number - 1];
  SCOPED_TRACE(source);
  const RunnerOutput r = RunScript(source);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");  // no message box, no watchdog
  const std::string compiled = "，成功！\n";
  const std::size_t start = r.out.find(compiled);
  ASSERT_NE(start, std::string::npos) << r.out;
  const std::string pane = r.out.substr(start + compiled.size());
  EXPECT_EQ(pane.find("运行错误"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("NAN"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("INF"), std::string::npos) << pane;

  const examplevalues::Expected* expected = ExpectedFor(number);
  ASSERT_NE(expected, nullptr);
  const std::vector<double> got = NumbersIn(pane);
  ASSERT_EQ(got.size(), expected->values.size()) << pane;
  double scale = 0;
  for (double v : expected->values)
    if (!std::isnan(v)) scale = std::max(scale, std::fabs(v));
  if (scale == 0) scale = 1;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (std::isnan(expected->values[i])) continue;  // a random draw
    EXPECT_LE(std::fabs(got[i] - expected->values[i]), expected->tolerance * scale)
        << "value " << i << ": " << got[i] << " expected " << expected->values[i] << "\n"
        << pane;
  }
}

INSTANTIATE_TEST_SUITE_P(All, ShippedExample, ::testing::ValuesIn(ExampleNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Example" + std::to_string(info.param);
                         });

}  // namespace
