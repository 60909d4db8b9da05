numora_add_qtest(forecast_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/forecast_commands_test.cpp
                 LIBS numora_forecast_commands
                      numora_parameter_dialog_windows numora_ui_testing numora_qt_gtest_main)
