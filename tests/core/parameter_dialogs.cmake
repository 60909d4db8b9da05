numora_add_gtest(parameter_dialogs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/parameter_dialogs_test.cpp
                 LIBS numora_parameter_dialogs numora_ui_testing)
numora_add_qtest(parameter_dialog_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog_windows_test.cpp
                 LIBS numora_parameter_dialog_factories numora_ui_testing numora_qt_gtest_main)
