# Qt-free: descriptive statistics and the sorts they rest on.
add_library(numora_descriptive_stats STATIC ${CMAKE_CURRENT_LIST_DIR}/descriptive_stats.cpp)
target_link_libraries(numora_descriptive_stats PUBLIC numora_options numora_arrays)
