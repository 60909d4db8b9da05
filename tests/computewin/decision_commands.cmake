# The decision-table and input-output commands run headless over a scripted UiService.
numora_add_gtest(decision_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/decision_commands_test.cpp
                 LIBS numora_decision_commands numora_ui_testing)
