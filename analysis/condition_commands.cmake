# The conditional and set statistics commands of the statistics menu, bound
# to their menu items when the library is linked whole.
add_library(numora_condition_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/condition_commands.cpp)
target_link_libraries(numora_condition_commands
  PUBLIC numora_workbench numora_statistics_tables numora_divisors numora_value_conditions
         numora_parameter_dialog_windows
         "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_info_windows>")
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_condition_commands>")
