numora_add_gtest(allocation_dp_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/allocation_dp_test.cpp
                 LIBS numora_allocation_routines)
