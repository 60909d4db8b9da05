# Searches over snake-ordered grids: the grid numbering, the admissible start
# walk and the grid-walk minimisation as plain C++ (qnopt::linefun,
# qnopt::OneOpt, qnopt::ROneOpt and qnopt::ROptIni in QnOpt32W run on it).
numora_library(numora_qnopt_snake STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/admissible_start.cpp
          ${CMAKE_CURRENT_LIST_DIR}/snake_grid.cpp
          ${CMAKE_CURRENT_LIST_DIR}/snake_search.cpp
          ${CMAKE_CURRENT_LIST_DIR}/walk_lattice.cpp
  PUBLIC numora_qnopt_scan numora_extension_common)
