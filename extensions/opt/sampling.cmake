# Global minimisation by random sampling on geometric candidate grids with
# local refinements, as plain C++ (qnopt::Opt runs on it).
numora_library(numora_qnopt_sampling STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/candidate_grid.cpp
          ${CMAKE_CURRENT_LIST_DIR}/point_list.cpp
          ${CMAKE_CURRENT_LIST_DIR}/sampling_search.cpp
          ${CMAKE_CURRENT_LIST_DIR}/simplex_polish.cpp
  PUBLIC numora_qnopt_scan numora_extension_common)
