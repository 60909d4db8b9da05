# The math module's script functions through the real engine: constructors,
# fills and printing, slices, matrix and element-wise functions, arrayfun and
# the nonlinear solver.
numora_add_gtest(qnmath_functions_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/math_engine_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_function_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_constructors_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_slicing_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_array_functions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_elementary_accuracy_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_netn_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_function_table_test.cpp
  LIBS numora_math_core numora_platform_core ${CMAKE_DL_LIBS})
target_compile_definitions(qnmath_functions_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}" TEST_EXTENSION_PATH="")
add_dependencies(qnmath_functions_test tavrix_kernel tavrix_module qndata_extension qnmath_library)
