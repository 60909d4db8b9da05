numora_add_gtest(regression_task_commands_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/regression_task_commands_test.cpp
                 LIBS numora_statistics_task_commands numora_ui_testing)
numora_add_gtest(weighted_mean_markov_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/weighted_mean_markov_test.cpp
                 LIBS numora_statistics_task_commands numora_ui_testing)
