# The qnopt searches (GOpt and RGOpt, Opt, solve): their plain C++ pieces, and
# the functions run from scripts through the real engine.
numora_add_gtest(qnopt_search_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scan_pieces_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/sampling_pieces_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/system_pieces_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/point_checks_test.cpp
  LIBS numora_qnopt_scan numora_qnopt_sampling numora_qnopt_systems)

numora_add_gtest(qnopt_search_script_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gopt_script_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/opt_script_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/solve_script_test.cpp
  LIBS numora_extension_common numora_platform_core ${CMAKE_DL_LIBS})
target_compile_definitions(qnopt_search_script_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  TEST_EXTENSION_PATH="$<TARGET_FILE:tavrix_test_extension>"
  SOLVE_ROOTS_FIXTURE="${CMAKE_CURRENT_LIST_DIR}/fixtures/solve_roots.txt")
add_dependencies(qnopt_search_script_test tavrix_kernel tavrix_module qndata_extension qnopt_library
                 tavrix_test_extension)
