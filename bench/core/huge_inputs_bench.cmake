numora_add_benchmark(huge_inputs_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/huge_inputs_bench.cpp
                     LIBS numora_grid_edit_commands numora_table_commands numora_workbench numora_grid)
