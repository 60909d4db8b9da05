numora_add_gtest(task_codes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_codes_test.cpp LIBS numora_task_bench)
numora_add_gtest(handoff_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/handoff_test.cpp
                 LIBS numora_handoff_commands numora_ui_testing)
numora_add_qtest(task_window_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_window_test.cpp
                 LIBS numora_task_window
                      numora_handoff_commands
                      numora_ui_testing numora_qt_gtest_main)
