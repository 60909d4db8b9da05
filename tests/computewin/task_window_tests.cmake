numora_add_gtest(task_codes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_codes_test.cpp LIBS numora_task_bench)
# Linked whole so the hand-off commands are bound for Workbench::Run.
numora_add_gtest(handoff_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/handoff_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_handoff_commands>" numora_ui_testing)
numora_add_qtest(task_window_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_window_test.cpp
                 LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_task_window>"
                      "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_handoff_commands>"
                      numora_ui_testing numora_qt_gtest_main)
