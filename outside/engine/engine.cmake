# The stand-in scripting engine: kernel, module library and data extension.

add_library(tavrix_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kernel/builtins.cpp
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
  ${CMAKE_CURRENT_LIST_DIR}/kernel/vm.cpp)
target_link_libraries(tavrix_core PUBLIC numora_options numora_numtext)
set_target_properties(tavrix_core PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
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

add_library(tavrix_kernel MODULE ${CMAKE_CURRENT_LIST_DIR}/kernel/exports.cpp)
target_link_libraries(tavrix_kernel PRIVATE tavrix_core)
set_target_properties(tavrix_kernel PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(tavrix_kernel PRIVATE -Wl,--no-undefined)
numora_runtime_library(tavrix_kernel tavrix32w.dll ${NUMORA_BIN_DIR})
numora_exports_only(tavrix_kernel ${CMAKE_CURRENT_LIST_DIR}/kernel/exports.map)

add_library(tavrix_module MODULE ${CMAKE_CURRENT_LIST_DIR}/module/module_library.cpp)
target_link_libraries(tavrix_module PRIVATE numora_options ${CMAKE_DL_LIBS})
set_target_properties(tavrix_module PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
numora_runtime_library(tavrix_module MTavrix32w.dll ${NUMORA_BIN_DIR})
numora_exports_only(tavrix_module ${CMAKE_SOURCE_DIR}/cmake/library_entry.map)

add_library(qndata_store STATIC ${CMAKE_CURRENT_LIST_DIR}/data/object_store.cpp)
target_link_libraries(qndata_store PUBLIC numora_options)
set_target_properties(qndata_store PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

add_library(qndata_extension MODULE ${CMAKE_CURRENT_LIST_DIR}/data/data_extension.cpp)
target_link_libraries(qndata_extension PRIVATE qndata_store ${CMAKE_DL_LIBS})
set_target_properties(qndata_extension PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
numora_runtime_library(qndata_extension QnData32W.dll ${NUMORA_DLL_DIR})
numora_exports_only(qndata_extension ${CMAKE_SOURCE_DIR}/cmake/library_entry.map)

# Everything the engine consists of, for the targets that load it.
add_custom_target(tavrix_engine DEPENDS tavrix_kernel tavrix_module qndata_extension)
