# Tests of the engine host. Small libraries the tests copy into a program
# folder of their own: an extension that accepts, one that refuses, and a
# library that is no extension.
foreach(_probe accept refuse plain)
  add_library(scripthost_probe_${_probe} MODULE ${CMAKE_CURRENT_LIST_DIR}/probe_library.cpp)
  target_link_libraries(scripthost_probe_${_probe} PRIVATE numora_options numora_platform_core ${CMAKE_DL_LIBS})
  set_target_properties(scripthost_probe_${_probe} PROPERTIES
    PREFIX "" SUFFIX ".so" LIBRARY_OUTPUT_DIRECTORY ${NUMORA_TEST_DIR}/scripthost_probes
    CXX_VISIBILITY_PRESET hidden)
endforeach()
target_compile_definitions(scripthost_probe_accept PRIVATE PROBE_ANSWER=1)
target_compile_definitions(scripthost_probe_refuse PRIVATE PROBE_ANSWER=0)
target_compile_definitions(scripthost_probe_plain PRIVATE PROBE_ANSWER=0 PROBE_NO_ENTRY)

numora_add_gtest(scripthost_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_fixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/engine_host_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extension_list_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/compute_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/output_buffer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/script_counts_test.cpp
  LIBS numora_scripthost numora_ui_testing)
set_target_properties(scripthost_test PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(scripthost_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  PROBE_DIR="${NUMORA_TEST_DIR}/scripthost_probes")
add_dependencies(scripthost_test tavrix_engine scripthost_probe_accept scripthost_probe_refuse
                 scripthost_probe_plain)

numora_add_qtest(script_window_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/script_window_test.cpp
  LIBS numora_script_window numora_ui_testing numora_qt_gtest_main GTest::gtest)
set_target_properties(script_window_test PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(script_window_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  PROBE_DIR="${NUMORA_TEST_DIR}/scripthost_probes")
add_dependencies(script_window_test tavrix_engine qnmath_library)

# The script window in the program's window set, with the qn2d library.
numora_add_qtest(script_program_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_fixture.cpp ${CMAKE_CURRENT_LIST_DIR}/script_program_test.cpp
  LIBS numora_script_window numora_main_window numora_ui_testing
       numora_qt_gtest_main GTest::gtest Qt6::GuiPrivate)
set_target_properties(script_program_test PROPERTIES ENABLE_EXPORTS ON)
target_compile_definitions(script_program_test PRIVATE
  NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}"
  PROBE_DIR="${NUMORA_TEST_DIR}/scripthost_probes")
add_dependencies(script_program_test tavrix_engine qn2d_library)
