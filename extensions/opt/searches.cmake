# Global minimisation by coordinate scans and the continued-fraction
# refinement it shares (numora_qnopt_scan), as plain C++, and qnopt::GOpt and
# qnopt::RGOpt in QnOpt32W.
add_library(numora_qnopt_scan STATIC
  ${CMAKE_CURRENT_LIST_DIR}/continued_fraction_refine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coordinate_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extremum_list.cpp)
target_link_libraries(numora_qnopt_scan PUBLIC numora_qnopt_core)
set_target_properties(numora_qnopt_scan PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                   VISIBILITY_INLINES_HIDDEN ON)

target_sources(qnopt_library PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gopt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_search_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_output.cpp)
target_link_libraries(qnopt_library PRIVATE numora_qnopt_scan)

# Global minimisation by random sampling on geometric candidate grids with
# local refinements (numora_qnopt_sampling), and qnopt::Opt.
add_library(numora_qnopt_sampling STATIC
  ${CMAKE_CURRENT_LIST_DIR}/candidate_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sampling_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simplex_polish.cpp)
target_link_libraries(numora_qnopt_sampling PUBLIC numora_qnopt_scan numora_extension_common)
set_target_properties(numora_qnopt_sampling PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                       VISIBILITY_INLINES_HIDDEN ON)

target_sources(qnopt_library PRIVATE ${CMAKE_CURRENT_LIST_DIR}/opt.cpp)
target_link_libraries(qnopt_library PRIVATE numora_qnopt_sampling)

# Systems of nonlinear equations: sampling, simplex polishing on the residual
# and a secant iteration (numora_qnopt_systems), and qnopt::solve.
add_library(numora_qnopt_systems STATIC
  ${CMAKE_CURRENT_LIST_DIR}/complete_pivoting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secant_iteration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_search.cpp)
target_link_libraries(numora_qnopt_systems PUBLIC numora_qnopt_sampling)
set_target_properties(numora_qnopt_systems PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                      VISIBILITY_INLINES_HIDDEN ON)

target_sources(qnopt_library PRIVATE ${CMAKE_CURRENT_LIST_DIR}/solve.cpp)
target_link_libraries(qnopt_library PRIVATE numora_qnopt_systems)
