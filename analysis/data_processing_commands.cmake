# The data-processing commands, over any grid's workbench.
add_library(numora_data_processing STATIC ${CMAKE_CURRENT_LIST_DIR}/data_processing_commands.cpp)
target_link_libraries(numora_data_processing
  PUBLIC numora_workbench numora_descriptive_stats numora_grid_data_processing numora_parameter_dialog_windows)

# The table of the main window's data-processing items.
add_library(numora_data_processing_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/data_processing_bindings.cpp)
target_link_libraries(numora_data_processing_commands PUBLIC numora_data_processing)
