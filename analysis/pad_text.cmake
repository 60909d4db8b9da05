# The fixed-width text columns of the forecast reports.
numora_library(numora_pad_text STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pad_text.cpp
  PUBLIC numora_platform)
