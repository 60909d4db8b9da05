# Qt-free: numbers and their texts.
add_library(numora_numtext STATIC ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp)
target_link_libraries(numora_numtext PUBLIC numora_options)
