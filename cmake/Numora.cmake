# Build conventions shared by every folder.

add_library(numora_options INTERFACE)
target_include_directories(numora_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(numora_options INTERFACE -Wall -Wextra)
# GCC 12 warns about overlapping copies inside inlined std::string assignments
# and concatenations that cannot overlap; later versions no longer do.
target_compile_options(numora_options INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(NUMORA_SANITIZE)
  target_compile_options(numora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(numora_options INTERFACE -fsanitize=address,undefined)
endif()
if(NUMORA_SANITIZE_THREAD)
  if(NUMORA_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: use a build folder of its own")
  endif()
  target_compile_options(numora_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(numora_options INTERFACE -fsanitize=thread)
endif()

# Libraries that the program links; fragments append with numora_program_links().
set_property(GLOBAL PROPERTY NUMORA_PROGRAM_LIBS "")
function(numora_program_links)
  set_property(GLOBAL APPEND PROPERTY NUMORA_PROGRAM_LIBS ${ARGN})
endfunction()

# Sources of the program's main() and whatever else only the executable holds.
set_property(GLOBAL PROPERTY NUMORA_PROGRAM_SOURCES "")
function(numora_program_sources)
  set_property(GLOBAL APPEND PROPERTY NUMORA_PROGRAM_SOURCES ${ARGN})
endfunction()

function(numora_add_program)
  get_property(srcs GLOBAL PROPERTY NUMORA_PROGRAM_SOURCES)
  get_property(libs GLOBAL PROPERTY NUMORA_PROGRAM_LIBS)
  if(NOT srcs)
    return()
  endif()
  add_executable(numora ${srcs})
  target_link_libraries(numora PRIVATE numora_options ${libs})
  set_target_properties(numora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NUMORA_BIN_DIR})
endfunction()

# A library of ours in a folder of its own (shared object with its
# Windows-era file name, loaded at run time by absolute path).
function(numora_runtime_library target file_name out_dir)
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${file_name}
                                             LIBRARY_OUTPUT_DIRECTORY ${out_dir})
endfunction()

# A library loaded at run time that exports only the global names of the
# version script `map`, whatever it links statically; a test compares its
# dynamic symbol table with the same list (tests/library_exports.cmake).
set_property(GLOBAL PROPERTY NUMORA_EXPORT_LISTED_LIBRARIES "")
function(numora_exports_only target map)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  set_target_properties(${target} PROPERTIES NUMORA_EXPORT_MAP ${map})
  set_property(GLOBAL APPEND PROPERTY NUMORA_EXPORT_LISTED_LIBRARIES ${target})
endfunction()

# numora_add_gtest(name SOURCES a.cpp ... LIBS lib ...)
function(numora_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE numora_options ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NUMORA_TEST_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)
endfunction()

# numora_add_qtest(name SOURCES a.cpp ... LIBS lib ...): a Qt Test or a
# GoogleTest that needs a QApplication; always run offscreen.
function(numora_add_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE numora_options ${T_LIBS} Qt6::Test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NUMORA_TEST_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS widget)
endfunction()

# numora_add_benchmark(name SOURCES a.cpp ... LIBS lib ...): built, never run by the tests.
function(numora_add_benchmark name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE numora_options ${T_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

macro(numora_include_fragments dir)
  file(GLOB _frags CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cmake)
  list(SORT _frags)
  foreach(_f ${_frags})
    include(${_f})
  endforeach()
endmacro()

macro(numora_include_fragments_recursive dir)
  file(GLOB_RECURSE _rfrags CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cmake)
  list(SORT _rfrags)
  foreach(_rf ${_rfrags})
    include(${_rf})
  endforeach()
endmacro()
