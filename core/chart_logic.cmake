# The window-free logic of the chart window and the formula plot.
numora_library(numora_chart_logic STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_series.cpp
          ${CMAKE_CURRENT_LIST_DIR}/formula_plot.cpp
  PUBLIC numora_parser numora_numtext)
