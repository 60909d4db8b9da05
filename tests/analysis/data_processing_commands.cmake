# Linked whole so the menu bindings are there for Workbench::Run.
numora_add_qtest(data_processing_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_processing_commands_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_data_processing_commands>"
                      numora_ui_testing numora_qt_gtest_main)
