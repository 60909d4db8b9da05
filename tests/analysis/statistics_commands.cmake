# Linked whole so the menu bindings are there for Workbench::Run.
numora_add_gtest(statistics_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/statistics_commands_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_statistics_commands>" numora_ui_testing)
