numora_add_gtest(regression_task_commands_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/regression_task_commands_test.cpp
                 LIBS numora_regression_task_commands numora_ui_testing)
