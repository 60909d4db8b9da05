numora_add_gtest(statistics_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/statistics_commands_test.cpp
                 LIBS numora_statistics_commands numora_ui_testing)
