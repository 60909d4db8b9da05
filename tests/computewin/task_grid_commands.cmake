# The program's windows with the commands the window runs: the window, its
# own items, and the main window's editing, information and report windows.
numora_add_qtest(task_grid_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_grid_commands_test.cpp
                 LIBS numora_task_window
                      numora_task_grid_commands
                      numora_grid_edit_bindings
                      numora_parameter_dialog_factories
                      numora_info_windows
                      numora_ui_testing numora_qt_gtest_main)
