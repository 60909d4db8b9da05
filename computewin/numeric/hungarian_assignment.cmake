# Qt-free: assignment by the Hungarian method.
add_library(numora_hungarian STATIC ${CMAKE_CURRENT_LIST_DIR}/hungarian_assignment.cpp)
target_link_libraries(numora_hungarian PUBLIC numora_options numora_arrays)
set_target_properties(numora_hungarian PROPERTIES AUTOMOC OFF)
