# Searches over snake-ordered grids: the grid numbering and the grid-walk
# minimisation as plain C++, and linefun, OneOpt, ROneOpt and ROptIni run from
# scripts through the real engine.
numora_add_gtest(qnopt_snake_grid_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/snake_grid_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/snake_search_test.cpp
  LIBS numora_qnopt_snake)

numora_add_gtest(qnopt_snake_script_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/snake_script_test.cpp
  LIBS numora_extension_common numora_platform_core ${CMAKE_DL_LIBS})
target_compile_definitions(qnopt_snake_script_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  TEST_EXTENSION_PATH="$<TARGET_FILE:tavrix_test_extension>")
add_dependencies(qnopt_snake_script_test tavrix_kernel tavrix_module qndata_extension tavrix_test_extension
                 qnopt_library)
