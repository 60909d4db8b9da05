# Qt-free: descriptive statistics and the sorts they rest on.
numora_library(numora_descriptive_stats STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/descriptive_stats.cpp
  PUBLIC numora_arrays)
