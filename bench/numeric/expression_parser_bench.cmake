find_package(muparser REQUIRED)
numora_add_benchmark(expression_parser_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression_parser_bench.cpp
                     LIBS numora_parser muparser::muparser)
