# Tests of what the extension libraries share; the entry pattern runs against
# the engine's libraries, loaded by absolute path.
numora_add_gtest(extension_common_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/numeric_helpers_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extension_library_test.cpp
  LIBS numora_extension_common numora_platform_core)
target_compile_definitions(extension_common_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(extension_common_test tavrix_kernel qndata_extension)
