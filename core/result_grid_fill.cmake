# The result grid's filling from a report.
numora_library(numora_result_grid_fill STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/result_grid_fill.cpp
  PUBLIC numora_workbench numora_grid_document)
