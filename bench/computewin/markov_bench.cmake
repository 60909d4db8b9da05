numora_add_benchmark(markov_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/markov_bench.cpp LIBS numora_markov_chain)
