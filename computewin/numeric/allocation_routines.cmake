# Qt-free: allocation by dynamic programming, the knapsacks and the decision table.
add_library(numora_allocation_routines STATIC
  ${CMAKE_CURRENT_LIST_DIR}/allocation_dp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decision_table.cpp)
target_link_libraries(numora_allocation_routines PUBLIC numora_options numora_arrays)
set_target_properties(numora_allocation_routines PROPERTIES AUTOMOC OFF)
