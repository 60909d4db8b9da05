# Global minimisation by coordinate scans and the continued-fraction
# refinement it shares, as plain C++ (qnopt::GOpt and qnopt::RGOpt in
# QnOpt32W run on it).
numora_library(numora_qnopt_scan STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/continued_fraction_refine.cpp
          ${CMAKE_CURRENT_LIST_DIR}/coordinate_scan.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extremum_list.cpp
  PUBLIC numora_qnopt_core)
