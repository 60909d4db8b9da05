# Qt-free: the computation window's block sorts.
add_library(numora_selection_sorts STATIC ${CMAKE_CURRENT_LIST_DIR}/selection_sorts.cpp)
target_link_libraries(numora_selection_sorts PUBLIC numora_options numora_arrays)
set_target_properties(numora_selection_sorts PROPERTIES AUTOMOC OFF)
