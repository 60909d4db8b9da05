numora_add_benchmark(grid_document_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_document_bench.cpp
                     LIBS numora_grid_document Qt6::Gui)
