numora_add_gtest(linear_equation_commands_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_equation_commands_test.cpp
                 LIBS numora_linear_equation_commands numora_ui_testing)
