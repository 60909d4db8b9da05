# The two-block commands of the main window, bound to their menu items when
# the library is linked whole.
add_library(numora_two_range_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/two_range_commands.cpp)
target_link_libraries(numora_two_range_commands
  PUBLIC numora_workbench numora_matrix numora_two_range_kernels numora_statistics_tables)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_two_range_commands>")
