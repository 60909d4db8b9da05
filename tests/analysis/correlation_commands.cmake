numora_add_qtest(correlation_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/correlation_commands_test.cpp
                 LIBS numora_correlation_commands
                      numora_parameter_dialog_windows numora_ui_testing numora_qt_gtest_main)
