# The grid widget's side of the editing commands (selection, sizes, font,
# colour), used by the main window's bindings and the result window.
numora_library(numora_grid_view_appearance STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_view_appearance.h
          ${CMAKE_CURRENT_LIST_DIR}/grid_view_appearance.cpp
  PUBLIC numora_grid_edit_commands numora_font_choice numora_grid Qt6::Widgets)
