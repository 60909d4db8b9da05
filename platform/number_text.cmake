# Qt-free: numbers and their texts.
numora_library(numora_numtext STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp)
