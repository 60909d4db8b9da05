numora_add_gtest(network_distances_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_distances_test.cpp
                 LIBS numora_network_distances)
target_compile_definitions(network_distances_test PRIVATE
                           NUMORA_NETWORK_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/network_fixtures.txt")
numora_add_gtest(travel_route_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/travel_route_test.cpp
                 LIBS numora_network_distances)
target_compile_definitions(travel_route_test PRIVATE
                           NUMORA_TOUR_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/tours_exhaustive.txt")
