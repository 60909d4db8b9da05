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

# numora_library(name STATIC|SHARED|MODULE|INTERFACE
#                [SOURCES file ...] [PUBLIC lib ...] [PRIVATE lib ...] [INTERFACE lib ...]
#                [MOC] [HIDDEN] [PROGRAM] [NO_UNDEFINED]
#                [FILE_NAME name] [OUTPUT_DIR dir] [EXPORTS version-script])
# One library of ours, with the settings every library shares: our compile
# options, and moc only where MOC asks for it (a library with QObject classes
# of its own). HIDDEN hides every name the sources do not export on purpose
# (the engine and the extension libraries); PROGRAM adds the library to what
# the program links; NO_UNDEFINED refuses a shared library that leaves names
# for its loader to supply; FILE_NAME and OUTPUT_DIR give a library loaded at
# run time its Windows-era file name and folder; EXPORTS limits its dynamic
# symbols to those of a version script. Each library has one fragment of its
# own, and a fragment names other libraries only in these link lists, so the
# fragments configure in any order.
function(numora_library name kind)
  cmake_parse_arguments(L "MOC;HIDDEN;PROGRAM;NO_UNDEFINED" "FILE_NAME;OUTPUT_DIR;EXPORTS"
                        "SOURCES;PUBLIC;PRIVATE;INTERFACE" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "numora_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  if(kind STREQUAL "INTERFACE")
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE numora_options ${L_INTERFACE})
    return()
  endif()
  add_library(${name} ${kind} ${L_SOURCES})
  if(kind STREQUAL "MODULE")
    target_link_libraries(${name} PRIVATE numora_options)
  else()
    target_link_libraries(${name} PUBLIC numora_options)
  endif()
  if(L_PUBLIC)
    target_link_libraries(${name} PUBLIC ${L_PUBLIC})
  endif()
  if(L_PRIVATE)
    target_link_libraries(${name} PRIVATE ${L_PRIVATE})
  endif()
  if(L_INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_INTERFACE})
  endif()
  if(L_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  if(L_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  if(L_NO_UNDEFINED)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  if(L_FILE_NAME)
    numora_runtime_library(${name} ${L_FILE_NAME} ${L_OUTPUT_DIR})
  elseif(L_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${L_OUTPUT_DIR})
  endif()
  if(L_EXPORTS)
    numora_exports_only(${name} ${L_EXPORTS})
  endif()
  if(L_PROGRAM)
    numora_program_links(${name})
  endif()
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
# GoogleTest that needs a QApplication; always run offscreen. Its sources go
# through moc.
function(numora_add_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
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

# Includes every fragment under the folders given. NUMORA_FRAGMENT_ORDER=REVERSE
# includes them the other way round, to show that no fragment depends on
# another being read first.
macro(numora_include_fragments)
  set(_frags "")
  foreach(_dir ${ARGN})
    file(GLOB_RECURSE _dir_frags CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cmake)
    list(APPEND _frags ${_dir_frags})
  endforeach()
  list(SORT _frags)
  if(NUMORA_FRAGMENT_ORDER STREQUAL "REVERSE")
    list(REVERSE _frags)
  endif()
  foreach(_frag ${_frags})
    include(${_frag})
  endforeach()
endmacro()
