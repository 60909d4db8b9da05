numora_add_qtest(function_window_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/function_window_test.cpp
                 LIBS numora_function_window numora_function_commands numora_ui_testing numora_qt_gtest_main)
