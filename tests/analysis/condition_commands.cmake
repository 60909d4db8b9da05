numora_add_qtest(condition_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/condition_commands_test.cpp
                 LIBS numora_condition_commands
                      numora_info_windows
                      numora_parameter_dialog_windows numora_ui_testing numora_qt_gtest_main)
