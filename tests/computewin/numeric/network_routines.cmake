numora_add_gtest(network_routines_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_routines_test.cpp
                 LIBS numora_network_routines)
