# The all-roots search: its plain pieces, and qnopt::isolve run from scripts
# through the real engine (with the engine tests' extension for arrays and
# run errors).
numora_add_gtest(qnopt_roots_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/root_search_test.cpp
  LIBS numora_qnopt_roots)

numora_add_gtest(qnopt_isolve_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/isolve_script_test.cpp
  LIBS numora_extension_common numora_platform_core ${CMAKE_DL_LIBS})
target_compile_definitions(qnopt_isolve_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  TEST_EXTENSION_PATH="$<TARGET_FILE:tavrix_test_extension>"
  FIXTURE_DIR="${CMAKE_CURRENT_LIST_DIR}/fixtures")
add_dependencies(qnopt_isolve_test tavrix_kernel tavrix_module qndata_extension tavrix_test_extension
                 qnopt_library)
