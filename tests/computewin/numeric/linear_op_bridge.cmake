# A library that loads but has no LinearOP, to stand in for a wrong LP.dll.
add_library(lp_no_entry_library MODULE ${CMAKE_SOURCE_DIR}/tests/outside/lp/no_entry_library.cpp)
target_link_libraries(lp_no_entry_library PRIVATE numora_options)
set_target_properties(lp_no_entry_library PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                     LIBRARY_OUTPUT_DIRECTORY ${NUMORA_TEST_DIR})

numora_add_gtest(linear_op_bridge_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_op_bridge_test.cpp
                 LIBS numora_lp_bridge numora_simplex numora_platform)
add_dependencies(linear_op_bridge_test lp_linear_op lp_no_entry_library)
target_compile_definitions(linear_op_bridge_test PRIVATE NUMORA_LP_FOLDER="${NUMORA_BIN_DIR}"
                           NUMORA_NO_ENTRY_LIBRARY="$<TARGET_FILE:lp_no_entry_library>")
