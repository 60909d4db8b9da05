# Every header of the product in one translation unit, compiled with the
# build: a name defined at namespace scope in two headers (a message constant,
# an inline function, a class) is a redefinition error here, where separately
# compiled modules would let the linker keep one of the definitions silently.
file(GLOB_RECURSE _numora_headers CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/app/*.h ${CMAKE_SOURCE_DIR}/platform/*.h ${CMAKE_SOURCE_DIR}/core/*.h ${CMAKE_SOURCE_DIR}/analysis/*.h
     ${CMAKE_SOURCE_DIR}/computewin/*.h ${CMAKE_SOURCE_DIR}/scripthost/*.h
     ${CMAKE_SOURCE_DIR}/outside/*.h ${CMAKE_SOURCE_DIR}/extensions/*.h)
list(SORT _numora_headers)
set(_numora_all_headers "// Generated: every header of the product, to find names defined twice.\n")
foreach(_h ${_numora_headers})
  string(APPEND _numora_all_headers "#include \"${_h}\"\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/one_definition/all_headers.cpp CONTENT "${_numora_all_headers}")

add_library(numora_one_definition OBJECT ${CMAKE_BINARY_DIR}/one_definition/all_headers.cpp)
target_link_libraries(numora_one_definition PRIVATE numora_options Qt6::Widgets Qt6::PrintSupport Qt6::Charts)
set_target_properties(numora_one_definition PROPERTIES AUTOUIC OFF AUTORCC OFF)
