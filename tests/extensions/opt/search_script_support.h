// What the script tests of the qnopt searches share: the engine's small test
// extension loaded beside QnOpt32W (its test::vec(n) makes an array of n
// reals that a script indexes with v[i]), and reading printed numbers back
// (printed_numbers.h).
#pragma once

#include <gtest/gtest.h>

#include "tests/extensions/opt/printed_numbers.h"
#include "tests/extensions/opt/qnopt_engine.h"
#include "tests/support/engine_session.h"

namespace qnopttest {

// Loads the test extension into the engine's kernel; unloads it first thing
// when it goes (declare it after the Engine).
class ArrayFunctions {
 public:
  ArrayFunctions() {
    EXPECT_TRUE(library_.Opened()) << library_.Error();
    EXPECT_EQ(library_.Start(kernel_.Handle()), 1);
  }

 private:
  numora::EngineLibrary kernel_{NUMORA_BIN_DIR "/tavrix32w.dll"};  // the one the Engine loaded
  numora::EngineLibrary library_{TEST_EXTENSION_PATH};
};

}  // namespace qnopttest
