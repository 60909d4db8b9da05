numora_add_qtest(curve_fitting_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_fitting_commands_test.cpp
                 LIBS numora_curve_fitting_commands numora_parameter_dialog_windows numora_ui_testing numora_qt_gtest_main)
