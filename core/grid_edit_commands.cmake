# The main grid's editing commands: the logic over the workbench, and the
# bindings to the menu items with the grid view's side of them.
add_library(numora_grid_edit_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/grid_edit_commands.cpp)
target_link_libraries(numora_grid_edit_commands
  PUBLIC numora_options numora_workbench numora_result_grid_edit numora_parameter_dialogs numora_grid_document
         numora_numtext numora_platform)

# The table of the editing items, with the grid view's side of them.
add_library(numora_grid_edit_bindings STATIC
  ${CMAKE_CURRENT_LIST_DIR}/grid_view_appearance.h
  ${CMAKE_CURRENT_LIST_DIR}/grid_view_appearance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_edit_bindings.cpp)
target_link_libraries(numora_grid_edit_bindings
  PUBLIC numora_grid_edit_commands numora_parameter_dialog_windows numora_report_windows numora_grid Qt6::Widgets)
