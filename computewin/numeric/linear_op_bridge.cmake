# The same calling form over LinearOP of LP.dll in the program folder.
numora_library(numora_lp_bridge STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_op_bridge.cpp
  PUBLIC numora_arrays
  PRIVATE numora_platform_core)
