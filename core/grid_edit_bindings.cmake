# The table of the main grid's editing items.
numora_library(numora_grid_edit_bindings STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_edit_bindings.cpp
  PUBLIC numora_grid_edit_commands numora_grid_view_appearance numora_parameter_dialog_windows numora_grid
         Qt6::Widgets)
