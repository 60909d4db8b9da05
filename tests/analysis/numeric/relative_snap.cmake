numora_add_gtest(relative_snap_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/relative_snap_test.cpp LIBS numora_options)
