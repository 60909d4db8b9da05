numora_add_qtest(window_chrome_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_chrome_test.cpp
                 LIBS numora_main_window numora_qt_gtest_main)
