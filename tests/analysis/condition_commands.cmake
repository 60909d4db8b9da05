# Linked whole so the menu bindings are there for Workbench::Run.
numora_add_qtest(condition_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/condition_commands_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_condition_commands>"
                      "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_info_windows>"
                      numora_ui_testing numora_qt_gtest_main)
