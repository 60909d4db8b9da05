// Every example the script window ships with compiles and runs through the
// real engine with QnOpt32W loaded, without a run error.
#include <gtest/gtest.h>

#include "scripthost/reference_data.h"
#include "scripthost/reference_texts.h"
#include "tests/extensions/opt/qnopt_script_fixture.h"

namespace qnopttest {
namespace {

using ShippedExamples = QnOptScriptTest;

TEST_F(ShippedExamples, CompileAndRun) {
  const auto examples = numora::ParseExamples(numora::kExamplesText, numora::kMoreExamplesText);
  ASSERT_FALSE(examples.empty());
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    const Outcome r = Run(std::u16string(example.begin(), example.end()));  // the examples are ASCII
    EXPECT_EQ(r.run_result, 0) << Narrow(r.text);
    EXPECT_EQ(r.error_level, 0);
    EXPECT_FALSE(r.values.empty() && r.text.empty());
  }
}

}  // namespace
}  // namespace qnopttest
