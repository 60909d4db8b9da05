# The qnopt module: option parsing and the simplex search as plain C++, and
# the library itself driven by scripts through the real engine.
numora_add_gtest(qnopt_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/option_parser_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/nelder_mead_test.cpp
  LIBS numora_qnopt_core)
set_target_properties(qnopt_core_test PROPERTIES AUTOMOC OFF)
