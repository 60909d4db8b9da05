# The linear-programming and assignment commands run headless over a scripted
# UiService, with LP.dll (built beside the program) and without it.
numora_add_gtest(lp_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lp_commands_test.cpp
                 LIBS numora_lp_commands numora_ui_testing)
numora_add_gtest(assignment_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/assignment_commands_test.cpp
                 LIBS numora_assignment_commands numora_ui_testing)
foreach(_t lp_commands_test assignment_commands_test)
  add_dependencies(${_t} lp_linear_op)
  target_compile_definitions(${_t} PRIVATE NUMORA_LP_FOLDER="${NUMORA_BIN_DIR}")
endforeach()
