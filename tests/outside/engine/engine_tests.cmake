# The engine's tests load the built libraries by absolute path.
find_package(Threads REQUIRED)

add_library(tavrix_test_extension MODULE ${CMAKE_CURRENT_LIST_DIR}/test_extension.cpp)
target_link_libraries(tavrix_test_extension PRIVATE numora_options ${CMAKE_DL_LIBS})
set_target_properties(tavrix_test_extension PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${NUMORA_TEST_DIR}
                                                       CXX_VISIBILITY_PRESET hidden)

numora_add_gtest(tavrix_engine_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/language_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel_exports_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/object_handles_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/generated_sources_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/allocation_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/arithmetic_test.cpp
  LIBS ${CMAKE_DL_LIBS} Threads::Threads numora_platform_core)
target_compile_definitions(tavrix_engine_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  TEST_EXTENSION_PATH="$<TARGET_FILE:tavrix_test_extension>")
add_dependencies(tavrix_engine_test tavrix_kernel tavrix_module qndata_extension tavrix_test_extension)

# The kernel's arithmetic helpers, linked directly.
numora_add_gtest(tavrix_arithmetic_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/integer_power_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/evaluation_loop_test.cpp
  LIBS tavrix_core numora_platform_core)

# libFuzzer target for the compiler, only with clang.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  get_target_property(_tavrix_core_sources tavrix_core SOURCES)
  add_executable(tavrix_compiler_fuzzer ${CMAKE_CURRENT_LIST_DIR}/compiler_fuzzer.cpp ${_tavrix_core_sources})
  target_compile_options(tavrix_compiler_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(tavrix_compiler_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(tavrix_compiler_fuzzer PRIVATE numora_options numora_numtext)
  set_target_properties(tavrix_compiler_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NUMORA_TEST_DIR})
endif()
