# The headless script runner, run as a user runs it: a script file in, the
# result pane out, message boxes on standard error, the exit status.
numora_add_gtest(script_runner_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_runner_test.cpp)
target_compile_definitions(script_runner_test PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}")
add_dependencies(script_runner_test numora_script_run)
