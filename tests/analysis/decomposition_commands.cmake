# Linked whole so the menu bindings are there for Workbench::Run.
numora_add_gtest(decomposition_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/decomposition_commands_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_decomposition_commands>" numora_ui_testing)
