# LP.dll: the linear-programming library beside the program, built on GLPK.
find_path(GLPK_INCLUDE_DIR glpk.h REQUIRED)
find_library(GLPK_LIBRARY glpk REQUIRED)

numora_library(lp_linear_op MODULE HIDDEN NO_UNDEFINED
  FILE_NAME LP.dll
  OUTPUT_DIR ${NUMORA_BIN_DIR}
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_op.cpp
  PRIVATE ${GLPK_LIBRARY})
target_include_directories(lp_linear_op PRIVATE ${GLPK_INCLUDE_DIR})
