# The descriptive-statistics commands of the main window and the table of
# their menu items.
add_library(numora_statistics_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/statistics_commands.cpp)
target_link_libraries(numora_statistics_commands
  PUBLIC numora_workbench numora_descriptive_stats numora_statistics_tables)
