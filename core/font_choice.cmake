# The Qt fonts and colours the font dialog's answer maps to.
numora_library(numora_font_choice STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/font_choice.cpp
  PUBLIC numora_platform Qt6::Gui)
