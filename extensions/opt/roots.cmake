# All real roots of one equation: the root list and the grid search as plain
# C++ (qnopt::isolve in QnOpt32W runs on it).
numora_library(numora_qnopt_roots STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/root_list.cpp
          ${CMAKE_CURRENT_LIST_DIR}/root_search.cpp
  PUBLIC numora_extension_common)
