# The data-processing commands of the main window, bound to their menu items
# when the library is linked whole.
add_library(numora_data_processing_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/data_processing_commands.cpp)
target_link_libraries(numora_data_processing_commands
  PUBLIC numora_workbench numora_descriptive_stats numora_grid_data_processing numora_parameter_dialog_windows)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_data_processing_commands>")
