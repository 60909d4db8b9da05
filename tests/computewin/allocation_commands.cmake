# The allocation and knapsack commands run headless over a scripted UiService.
numora_add_gtest(allocation_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/allocation_commands_test.cpp
                 LIBS numora_allocation_commands numora_ui_testing)
