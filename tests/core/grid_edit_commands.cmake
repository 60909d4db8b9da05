numora_add_gtest(grid_edit_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_edit_commands_test.cpp
                 LIBS numora_grid_edit_commands numora_ui_testing)
numora_add_qtest(grid_edit_bindings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_edit_bindings_test.cpp
                 LIBS numora_grid_edit_bindings numora_ui_testing numora_qt_gtest_main)
