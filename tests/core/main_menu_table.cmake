numora_add_gtest(main_menu_table_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_menu_table_test.cpp LIBS numora_menu_table)
# The menus as the program builds them, in both grid windows.
get_property(_numora_program_libs GLOBAL PROPERTY NUMORA_PROGRAM_LIBS)
numora_add_qtest(menu_captions_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_captions_test.cpp
                 LIBS ${_numora_program_libs} numora_ui_testing numora_qt_gtest_main)
