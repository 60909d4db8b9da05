numora_add_gtest(decomposition_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/decomposition_commands_test.cpp
                 LIBS numora_decomposition_commands numora_ui_testing)
