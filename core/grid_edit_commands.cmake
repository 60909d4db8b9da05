# Grid editing as logic over a grid document and its readings: the commands
# any grid window runs, the selection's clipboard operations and the input
# boxes' prompts of each window.
numora_library(numora_grid_edit_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_edit_prompts.h
          ${CMAKE_CURRENT_LIST_DIR}/grid_clipboard.cpp
          ${CMAKE_CURRENT_LIST_DIR}/grid_edit_commands.cpp
  PUBLIC numora_workbench numora_parameter_dialogs numora_grid_document numora_numtext numora_platform)
