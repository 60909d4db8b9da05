// What the script tests of the qnopt searches share: the engine's small test
// extension loaded beside QnOpt32W (its test::vec(n) makes an array of n
// reals that a script indexes with v[i]), and reading printed numbers back
// (printed_numbers.h).
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "outside/engine/abi.h"
#include "tests/extensions/opt/printed_numbers.h"
#include "tests/extensions/opt/qnopt_engine.h"

namespace qnopttest {

// Loads the test extension into the engine's kernel; unloads it first thing
// when it goes (declare it after the Engine).
class ArrayFunctions {
 public:
  ArrayFunctions() {
    kernel_ = dlopen(NUMORA_BIN_DIR "/tavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
    library_ = dlopen(TEST_EXTENSION_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library_, nullptr) << dlerror();
    if (kernel_ && library_) {
      EXPECT_EQ(Entry()(kernel_, 1, nullptr), 1);
    }
  }
  ~ArrayFunctions() {
    if (kernel_ && library_) Entry()(kernel_, 0, nullptr);
    if (library_) dlclose(library_);
    if (kernel_) dlclose(kernel_);
  }
  ArrayFunctions(const ArrayFunctions&) = delete;
  ArrayFunctions& operator=(const ArrayFunctions&) = delete;

 private:
  TvxLibraryEntry Entry() { return reinterpret_cast<TvxLibraryEntry>(dlsym(library_, "QnDll32W")); }
  void* kernel_ = nullptr;
  void* library_ = nullptr;
};

}  // namespace qnopttest
