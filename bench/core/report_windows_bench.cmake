numora_add_benchmark(report_windows_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_windows_bench.cpp
                     LIBS numora_report_windows numora_ui_testing)
