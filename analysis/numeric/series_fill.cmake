# Qt-free: the series fill of a column from its fitted head.
numora_library(numora_series_fill STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/series_fill.cpp
  PUBLIC numora_arrays numora_regression)
