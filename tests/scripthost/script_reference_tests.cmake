# The script window's reference data and its commands: parsing and the index
# file as plain C++, the shipped examples run through the headless runner and
# checked value by value, and the window's commands offscreen.
numora_add_gtest(script_reference_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reference_data_test.cpp
  LIBS numora_script_reference numora_math_core numora_plot2d_core)

numora_add_gtest(script_examples_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reference_examples_test.cpp
  LIBS numora_script_reference)
target_compile_definitions(script_examples_test PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}")
# The examples run through the headless runner with every extension library.
add_dependencies(script_examples_test numora_script_run)

numora_add_qtest(script_window_commands_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/script_window_commands_test.cpp
  LIBS numora_script_window numora_ui_testing numora_qt_gtest_main GTest::gtest)
set_target_properties(script_window_commands_test PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(script_window_commands_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  PROBE_DIR="${NUMORA_TEST_DIR}/scripthost_probes")
add_dependencies(script_window_commands_test tavrix_engine)
