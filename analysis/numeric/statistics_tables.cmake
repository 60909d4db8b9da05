# Qt-free: frequency tables, distinct values, standard scores and sampling.
add_library(numora_statistics_tables STATIC
  ${CMAKE_CURRENT_LIST_DIR}/grouped_frequency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/distinct_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standard_scores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sampling.cpp)
target_link_libraries(numora_statistics_tables PUBLIC numora_options numora_arrays numora_descriptive_stats)
