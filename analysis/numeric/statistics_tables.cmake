# Qt-free: frequency tables, distinct values, standard scores and sampling.
numora_library(numora_statistics_tables STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grouped_frequency.cpp
          ${CMAKE_CURRENT_LIST_DIR}/distinct_values.cpp
          ${CMAKE_CURRENT_LIST_DIR}/standard_scores.cpp
          ${CMAKE_CURRENT_LIST_DIR}/sampling.cpp
  PUBLIC numora_arrays numora_descriptive_stats)
