# Comparison and range conditions over values.
numora_library(numora_value_conditions STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/value_conditions.cpp
  PUBLIC numora_numtext)
