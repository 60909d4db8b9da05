# Tests of the math library: its plain pieces, and the library itself against
# the engine's libraries loaded by absolute path.
numora_add_gtest(qnmath_plain_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/math_plain_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/elementary_kernels_test.cpp
  LIBS numora_math_core)

numora_add_gtest(qnmath_engine_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/math_engine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_library_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_operators_test.cpp
  LIBS numora_math_core numora_platform_core ${CMAKE_DL_LIBS})
target_compile_definitions(qnmath_engine_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}" TEST_EXTENSION_PATH="")
add_dependencies(qnmath_engine_test tavrix_kernel tavrix_module qndata_extension qnmath_library)
