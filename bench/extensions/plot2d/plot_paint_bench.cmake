# The plot window's painting of ten million points at its resolution against
# every point handed to the painter.
numora_add_benchmark(plot_paint_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_paint_bench.cpp
                     LIBS numora_plot2d_windows)
