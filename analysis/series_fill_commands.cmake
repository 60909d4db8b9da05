# The series fill command, bound to its menu item when the library is linked whole.
add_library(numora_series_fill_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/series_fill_commands.cpp)
target_link_libraries(numora_series_fill_commands
  PUBLIC numora_workbench numora_series_fill numora_parameter_dialog_windows)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_series_fill_commands>")
