numora_add_gtest(lp_linear_op_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_op_test.cpp LIBS numora_platform)
add_dependencies(lp_linear_op_test lp_linear_op)
target_compile_definitions(lp_linear_op_test PRIVATE NUMORA_LP_FOLDER="${NUMORA_BIN_DIR}")
