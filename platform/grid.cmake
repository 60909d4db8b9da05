# The Qt table model and view over the grid document.
numora_library(numora_grid STATIC MOC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_model.h
          ${CMAKE_CURRENT_LIST_DIR}/grid_model.cpp
          ${CMAKE_CURRENT_LIST_DIR}/grid_view.h
          ${CMAKE_CURRENT_LIST_DIR}/grid_view.cpp
  PUBLIC numora_grid_document numora_platform Qt6::Widgets)
