# Linked whole so the menu bindings are there for TaskBench::Run.
numora_add_gtest(linear_equation_commands_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_equation_commands_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_linear_equation_commands>" numora_ui_testing)
