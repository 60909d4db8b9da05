# QnOpt32W.dll, the engine extension library of the qnopt module: it registers
# the script functions and keywords over the searches of this folder, each a
# library of its own. A new search adds its library to the list below and its
# script function's source here.
numora_library(qnopt_library MODULE HIDDEN NO_UNDEFINED
  FILE_NAME QnOpt32W.dll
  OUTPUT_DIR ${NUMORA_DLL_DIR}
  EXPORTS ${CMAKE_SOURCE_DIR}/cmake/library_entry.map
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qnopt_library.cpp
          ${CMAKE_CURRENT_LIST_DIR}/result_output.cpp
          ${CMAKE_CURRENT_LIST_DIR}/simopt.cpp
          ${CMAKE_CURRENT_LIST_DIR}/isolve.cpp
          ${CMAKE_CURRENT_LIST_DIR}/gopt.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_search_call.cpp
          ${CMAKE_CURRENT_LIST_DIR}/point_output.cpp
          ${CMAKE_CURRENT_LIST_DIR}/opt.cpp
          ${CMAKE_CURRENT_LIST_DIR}/solve.cpp
          ${CMAKE_CURRENT_LIST_DIR}/linefun.cpp
          ${CMAKE_CURRENT_LIST_DIR}/oneopt.cpp
          ${CMAKE_CURRENT_LIST_DIR}/roptini.cpp
  PRIVATE numora_qnopt_core numora_qnopt_roots numora_qnopt_scan numora_qnopt_sampling numora_qnopt_systems
          numora_qnopt_snake numora_extension_common)
