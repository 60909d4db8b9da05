# Qt-free: the two-factor layout text of the variance-analysis dialog.
numora_library(numora_factor_layout STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/factor_layout.cpp
  PUBLIC numora_numtext)
