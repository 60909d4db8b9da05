numora_add_gtest(workbench_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/workbench_test.cpp
                 LIBS numora_workbench numora_ui_testing)
numora_add_gtest(startup_settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_settings_test.cpp
                 LIBS numora_workbench)
