# Qt-free: project schedules, spanning trees and one-way paths on networks.
numora_library(numora_network_routines STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_routines.cpp
  PUBLIC numora_arrays numora_format numora_numtext)
