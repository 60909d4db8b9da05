numora_add_benchmark(data_chart_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_chart_bench.cpp
                     LIBS numora_condition_commands
                          numora_info_windows numora_parameter_dialog_windows numora_ui_testing)
