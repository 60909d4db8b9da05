# Searches over snake-ordered grids: the grid numbering, the admissible start
# walk and the grid-walk minimisation as plain C++ (numora_qnopt_snake), and
# qnopt::linefun, qnopt::OneOpt, qnopt::ROneOpt and qnopt::ROptIni in QnOpt32W.
add_library(numora_qnopt_snake STATIC
  ${CMAKE_CURRENT_LIST_DIR}/admissible_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snake_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snake_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/walk_lattice.cpp)
target_link_libraries(numora_qnopt_snake PUBLIC numora_qnopt_scan numora_extension_common)
set_target_properties(numora_qnopt_snake PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                    VISIBILITY_INLINES_HIDDEN ON)

target_sources(qnopt_library PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/linefun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/oneopt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/roptini.cpp)
target_link_libraries(qnopt_library PRIVATE numora_qnopt_snake)
