# Qt-free: distances from a base node, the travelling route and maximum flow
# on undirected networks.
numora_library(numora_network_distances STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_distances.cpp
          ${CMAKE_CURRENT_LIST_DIR}/network_flow.cpp
          ${CMAKE_CURRENT_LIST_DIR}/travel_route.cpp
  PUBLIC numora_arrays)
