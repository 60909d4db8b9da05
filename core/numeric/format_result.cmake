# Qt-free: the report number formatter.
add_library(numora_format STATIC ${CMAKE_CURRENT_LIST_DIR}/format_result.cpp)
target_link_libraries(numora_format PUBLIC numora_options numora_numtext)
