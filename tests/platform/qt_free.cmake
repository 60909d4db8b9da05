# Numerical code and the Qt-free part of the platform load no Qt: the
# programs testing the numerical libraries link nothing else of ours.
foreach(_target numora_platform_core expression_parser_test format_result_test function_pages_test
                equation_pages_test equation_solvers_test matrix_kernels_test regression_kernels_test
                descriptive_stats_test linear_solvers_test linear_programming_test network_routines_test)
  add_test(NAME ${_target}_qt_free
           COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:${_target}> -P ${CMAKE_SOURCE_DIR}/cmake/check_qt_free.cmake)
  set_tests_properties(${_target}_qt_free PROPERTIES LABELS unit)
endforeach()
