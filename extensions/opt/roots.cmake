# All real roots of one equation: the root list and the grid search as plain
# C++ (numora_qnopt_roots), and qnopt::isolve in QnOpt32W.
add_library(numora_qnopt_roots STATIC
  ${CMAKE_CURRENT_LIST_DIR}/root_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_search.cpp)
target_link_libraries(numora_qnopt_roots PUBLIC numora_extension_common)
set_target_properties(numora_qnopt_roots PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                    VISIBILITY_INLINES_HIDDEN ON)

target_sources(qnopt_library PRIVATE ${CMAKE_CURRENT_LIST_DIR}/isolve.cpp)
target_link_libraries(qnopt_library PRIVATE numora_qnopt_roots)
