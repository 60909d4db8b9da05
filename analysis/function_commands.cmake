# The launchers of the function window and the table of their items: they ask
# the window through the UI service with a FunctionLaunch.
numora_library(numora_function_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/function_commands.cpp
  PUBLIC numora_function_pages numora_workbench)
