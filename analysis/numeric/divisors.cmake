# Common divisors and multiples of integer lists.
add_library(numora_divisors STATIC ${CMAKE_CURRENT_LIST_DIR}/divisors.cpp)
target_link_libraries(numora_divisors PUBLIC numora_options)
