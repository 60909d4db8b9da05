numora_add_benchmark(network_schedule_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_schedule_bench.cpp
                     LIBS numora_network_routines numora_network_distances)
