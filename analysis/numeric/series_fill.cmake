# Qt-free: the series fill of a column from its fitted head.
add_library(numora_series_fill STATIC ${CMAKE_CURRENT_LIST_DIR}/series_fill.cpp)
target_link_libraries(numora_series_fill PUBLIC numora_options numora_arrays numora_regression)
