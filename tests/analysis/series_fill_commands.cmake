numora_add_qtest(series_fill_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/series_fill_commands_test.cpp
                 LIBS numora_series_fill_commands
                      numora_parameter_dialog_windows numora_ui_testing numora_qt_gtest_main)
