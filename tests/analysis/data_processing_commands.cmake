numora_add_qtest(data_processing_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_processing_commands_test.cpp
                 LIBS numora_data_processing_commands
                      numora_parameter_dialog_windows numora_ui_testing numora_qt_gtest_main)
