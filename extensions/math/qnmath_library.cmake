# QnMath32W.dll: the math library's entry over its core.
numora_library(qnmath_library MODULE HIDDEN
  FILE_NAME QnMath32W.dll
  OUTPUT_DIR ${NUMORA_DLL_DIR}
  EXPORTS ${CMAKE_SOURCE_DIR}/cmake/library_entry.map
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/math_library_entry.cpp
  PRIVATE numora_math_core)
