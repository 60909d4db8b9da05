# The conditional and set statistics commands of the statistics menu and the
# table of their menu items.
numora_library(numora_condition_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/condition_commands.cpp
  PUBLIC numora_workbench numora_statistics_tables numora_divisors numora_value_conditions
         numora_parameter_dialogs)

# The chart window (ShowDataChart) comes with numora_info_windows, which the
# program links; a consumer other than the program links it too.
