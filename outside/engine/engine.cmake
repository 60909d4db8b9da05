# The stand-in scripting engine's kernel as plain C++; the libraries the
# program loads are built from it and beside it (kernel, module, data_store,
# data_extension).
numora_library(tavrix_core STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kernel/builtins.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/code_generator.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/compiler.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/parser.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/engine_state.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/evaluation_loop.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/evaluation_loop_fused.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/integer_power.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/lexer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/registry.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/run_error.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel/vm.cpp
  PUBLIC numora_numtext)

# The evaluation loop twice: for any processor, and with fma for those that
# have it; neither contracts a*b + c into an fma of its own accord.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/kernel/evaluation_loop.cpp PROPERTIES COMPILE_OPTIONS
                                                                                        -ffp-contract=off)
# The fused build must define no code another object may also define (an
# inline function or template left out of line): the linker could keep its
# copy, with fma in it, for everyone. Optimised builds inline everything the
# loop uses, which the check below confirms; others leave much out of line,
# so there the baseline stands in for the fused build.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/kernel/evaluation_loop_fused.cpp
                              PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-mfma")
  add_custom_command(TARGET tavrix_core POST_BUILD
    COMMAND sh -c "! nm -A --defined-only \"$0\" | grep 'evaluation_loop_fused[^:]*: *[0-9a-f]* W '"
            $<TARGET_FILE:tavrix_core>
    VERBATIM)
else()
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/kernel/evaluation_loop_fused.cpp
                              PROPERTIES COMPILE_DEFINITIONS TAVRIX_BASELINE_FOR_FUSED)
endif()
