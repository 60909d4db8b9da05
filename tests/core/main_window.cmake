numora_add_qtest(main_window_smoke_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_smoke_test.cpp
                 LIBS numora_main_window numora_ui_testing numora_qt_gtest_main)
