# The qnopt module: option parsing, result arrays and the simplex search as plain C++
# (numora_qnopt_core), and the engine extension library QnOpt32W.dll that
# registers the script functions and keywords.
add_library(numora_qnopt_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/nelder_mead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/option_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_array.cpp)
target_link_libraries(numora_qnopt_core PUBLIC numora_options)
set_target_properties(numora_qnopt_core PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                   VISIBILITY_INLINES_HIDDEN ON)

add_library(qnopt_library MODULE
  ${CMAKE_CURRENT_LIST_DIR}/qnopt_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simopt.cpp)
target_link_libraries(qnopt_library PRIVATE numora_qnopt_core numora_extension_common)
set_target_properties(qnopt_library PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
target_link_options(qnopt_library PRIVATE -Wl,--no-undefined)
numora_runtime_library(qnopt_library QnOpt32W.dll ${NUMORA_DLL_DIR})
numora_exports_only(qnopt_library ${CMAKE_SOURCE_DIR}/cmake/library_entry.map)
