# Linked whole so the menu bindings are there for Workbench::Run.
numora_add_gtest(matrix_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_commands_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_matrix_commands>" numora_ui_testing)
