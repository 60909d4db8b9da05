# Comparison and range conditions over values.
add_library(numora_value_conditions STATIC ${CMAKE_CURRENT_LIST_DIR}/value_conditions.cpp)
target_link_libraries(numora_value_conditions PUBLIC numora_options numora_numtext)
