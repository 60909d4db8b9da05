# LP.dll: the linear-programming library beside the program, built on GLPK.
find_path(GLPK_INCLUDE_DIR glpk.h REQUIRED)
find_library(GLPK_LIBRARY glpk REQUIRED)

add_library(lp_linear_op MODULE ${CMAKE_CURRENT_LIST_DIR}/linear_op.cpp)
target_include_directories(lp_linear_op PRIVATE ${GLPK_INCLUDE_DIR})
target_link_libraries(lp_linear_op PRIVATE numora_options ${GLPK_LIBRARY})
set_target_properties(lp_linear_op PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                                              AUTOMOC OFF)
target_link_options(lp_linear_op PRIVATE -Wl,--no-undefined)
numora_runtime_library(lp_linear_op LP.dll ${NUMORA_BIN_DIR})
