# QN2D32W.dll: the entry, the script functions and the engine behind them.
numora_library(qn2d_library MODULE HIDDEN NO_UNDEFINED
  FILE_NAME QN2D32W.dll
  OUTPUT_DIR ${NUMORA_DLL_DIR}
  EXPORTS ${CMAKE_SOURCE_DIR}/cmake/library_entry.map
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_script_engine.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plot2d_library.cpp
  PRIVATE numora_plot2d_windows)
