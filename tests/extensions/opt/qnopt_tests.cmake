# The qnopt module: option parsing and the simplex search as plain C++, and
# the library itself driven by scripts through the real engine.
numora_add_gtest(qnopt_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/option_parser_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/nelder_mead_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/result_array_test.cpp
  LIBS numora_qnopt_core)

numora_add_gtest(qnopt_script_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/simopt_script_test.cpp
  LIBS numora_extension_common numora_platform_core ${CMAKE_DL_LIBS})
target_compile_definitions(qnopt_script_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(qnopt_script_test tavrix_kernel tavrix_module qndata_extension qnopt_library)

# Kernels that lack one export the library binds but never calls, and one
# that lacks nothing.
foreach(_variant complete DELETE_KEY DELETE_FOR)
  string(TOLOWER ${_variant} _lower)
  add_library(qnopt_fake_kernel_${_lower} MODULE ${CMAKE_CURRENT_LIST_DIR}/fake_kernel.cpp)
  target_link_libraries(qnopt_fake_kernel_${_lower} PRIVATE numora_options)
  if(NOT _variant STREQUAL complete)
    target_compile_definitions(qnopt_fake_kernel_${_lower} PRIVATE FAKE_KERNEL_OMIT_${_variant})
  endif()
  set_target_properties(qnopt_fake_kernel_${_lower} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                                                               LIBRARY_OUTPUT_DIRECTORY ${NUMORA_TEST_DIR})
  add_dependencies(qnopt_script_test qnopt_fake_kernel_${_lower})
endforeach()
target_compile_definitions(qnopt_script_test PRIVATE NUMORA_TEST_DIR="${NUMORA_TEST_DIR}")
