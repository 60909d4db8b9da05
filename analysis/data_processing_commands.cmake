# The data-processing commands, over any grid's workbench.
add_library(numora_data_processing STATIC ${CMAKE_CURRENT_LIST_DIR}/data_processing_commands.cpp)
target_link_libraries(numora_data_processing
  PUBLIC numora_workbench numora_descriptive_stats numora_grid_data_processing numora_parameter_dialog_windows)

# Their bindings to the main window's menu items, there when the library is linked whole.
add_library(numora_data_processing_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/data_processing_bindings.cpp)
target_link_libraries(numora_data_processing_commands PUBLIC numora_data_processing)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_data_processing_commands>")
