numora_add_gtest(large_blocks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/large_blocks_test.cpp
                 LIBS numora_large_blocks)
