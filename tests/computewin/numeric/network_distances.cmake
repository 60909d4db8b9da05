numora_add_gtest(network_distances_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_distances_test.cpp
                 LIBS numora_network_distances)
target_compile_definitions(network_distances_test PRIVATE
                           NUMORA_NETWORK_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/network_fixtures.txt")
