# Qt-free: the Markov forecast's chain routines.
numora_library(numora_markov_chain STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/markov_chain.cpp
  PUBLIC numora_arrays numora_matrix)
