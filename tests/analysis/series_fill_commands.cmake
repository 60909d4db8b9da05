# Linked whole so the menu binding is there for Workbench::Run.
numora_add_qtest(series_fill_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/series_fill_commands_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_series_fill_commands>"
                      numora_ui_testing numora_qt_gtest_main)
