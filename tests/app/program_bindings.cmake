# Links what the program links, so the test sees every command binding.
get_property(_numora_program_libs GLOBAL PROPERTY NUMORA_PROGRAM_LIBS)
numora_add_qtest(program_bindings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_bindings_test.cpp
                 LIBS ${_numora_program_libs} numora_ui_testing numora_qt_gtest_main)
