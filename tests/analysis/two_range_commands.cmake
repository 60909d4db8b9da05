numora_add_gtest(two_range_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/two_range_commands_test.cpp
                 LIBS numora_two_range_commands numora_ui_testing)
