numora_add_gtest(formula_plot_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/formula_plot_test.cpp LIBS numora_chart_logic)
numora_add_gtest(system_info_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/system_info_test.cpp LIBS numora_system_info)
numora_add_qtest(info_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/info_windows_test.cpp
                 LIBS numora_info_windows numora_ui_testing numora_qt_gtest_main)
