# The data-processing commands, over any grid's workbench.
numora_library(numora_data_processing STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_processing_commands.cpp
  PUBLIC numora_workbench numora_descriptive_stats numora_grid_data_processing numora_parameter_dialogs)
