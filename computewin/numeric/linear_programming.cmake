# Qt-free: the dense simplex method for linear programmes.
add_library(numora_simplex STATIC ${CMAKE_CURRENT_LIST_DIR}/linear_programming.cpp)
target_link_libraries(numora_simplex PUBLIC numora_options numora_arrays)
set_target_properties(numora_simplex PROPERTIES AUTOMOC OFF)

# The same calling form over LinearOP of LP.dll in the program folder.
add_library(numora_lp_bridge STATIC ${CMAKE_CURRENT_LIST_DIR}/linear_op_bridge.cpp)
target_link_libraries(numora_lp_bridge PUBLIC numora_options numora_arrays PRIVATE numora_platform)
set_target_properties(numora_lp_bridge PROPERTIES AUTOMOC OFF)
