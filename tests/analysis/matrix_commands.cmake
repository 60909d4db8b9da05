numora_add_gtest(matrix_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_commands_test.cpp
                 LIBS numora_matrix_commands numora_ui_testing)
