# Qt-free: distances from a base node, the travelling route and maximum flow
# on undirected networks.
add_library(numora_network_distances STATIC
  ${CMAKE_CURRENT_LIST_DIR}/network_distances.cpp
  ${CMAKE_CURRENT_LIST_DIR}/network_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/travel_route.cpp)
target_link_libraries(numora_network_distances PUBLIC numora_options numora_arrays)
set_target_properties(numora_network_distances PROPERTIES AUTOMOC OFF)
