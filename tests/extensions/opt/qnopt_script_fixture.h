// A test fixture over the engine with QnOpt32W and the engine tests'
// extension (test::vec makes arrays of reals that scripts index with [],
// test::fail raises a run error): scripts run through the module library's
// keys, the output and the pending run error are kept for the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/extensions/opt/qnopt_engine.h"
#include "tests/extensions/opt/search_script_support.h"

namespace qnopttest {

class QnOptScriptTest : public ::testing::Test {
 public:
  // A script that must compile.
  Outcome Run(const std::u16string& source) {
    Outcome r = engine.Execute(source);
    EXPECT_EQ(r.compile_code, 0) << Narrow(source);
    return r;
  }

  // The values of a script that must run to its end.
  std::vector<double> Values(const std::u16string& source) {
    const Outcome r = Run(source);
    EXPECT_EQ(r.run_result, 0) << Narrow(source) << Narrow(r.text);
    return r.values;
  }

  Engine engine;
  ArrayFunctions arrays;  // after the engine: unloaded first
};

}  // namespace qnopttest
