# Grid editing as logic over a grid document and its readings: the commands
# any grid window runs, the selection's clipboard operations and the input
# boxes' prompts of each window.
add_library(numora_grid_edit_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/grid_edit_prompts.h
  ${CMAKE_CURRENT_LIST_DIR}/grid_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_edit_commands.cpp)
target_link_libraries(numora_grid_edit_commands
  PUBLIC numora_options numora_workbench numora_parameter_dialogs numora_grid_document numora_numtext numora_platform)

# The Qt fonts and colours the font dialog's answer maps to.
add_library(numora_font_choice STATIC ${CMAKE_CURRENT_LIST_DIR}/font_choice.cpp)
target_link_libraries(numora_font_choice PUBLIC numora_platform Qt6::Gui)

# The grid widget's side of the editing commands (selection, sizes, font,
# colour), used by the main window's bindings and the result window.
add_library(numora_grid_view_appearance STATIC
  ${CMAKE_CURRENT_LIST_DIR}/grid_view_appearance.h
  ${CMAKE_CURRENT_LIST_DIR}/grid_view_appearance.cpp)
target_link_libraries(numora_grid_view_appearance
  PUBLIC numora_grid_edit_commands numora_font_choice numora_grid Qt6::Widgets)

# The table of the main grid's editing items.
add_library(numora_grid_edit_bindings STATIC ${CMAKE_CURRENT_LIST_DIR}/grid_edit_bindings.cpp)
target_link_libraries(numora_grid_edit_bindings
  PUBLIC numora_grid_edit_commands numora_grid_view_appearance numora_parameter_dialog_windows numora_grid Qt6::Widgets)
