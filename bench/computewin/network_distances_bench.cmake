numora_add_benchmark(network_distances_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_distances_bench.cpp
                     LIBS numora_network_distances)
