# Links what the program links: cell ranges typed into the program's windows.
get_property(_numora_program_libs GLOBAL PROPERTY NUMORA_PROGRAM_LIBS)
numora_add_qtest(cell_range_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cell_range_test.cpp
                 LIBS ${_numora_program_libs} numora_ui_testing numora_qt_gtest_main)
