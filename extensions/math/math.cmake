# The math library QnMath32W: n-dimensional arrays, matrices and boxed
# numbers as data objects, their operators and element access. Qt-free.
add_library(numora_math_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/array_kernels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/index_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_limits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/type_callback.cpp)
target_link_libraries(numora_math_core PUBLIC numora_extension_common)
set_target_properties(numora_math_core PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                  VISIBILITY_INLINES_HIDDEN ON)

add_library(qnmath_library MODULE ${CMAKE_CURRENT_LIST_DIR}/math_library_entry.cpp)
target_link_libraries(qnmath_library PRIVATE numora_math_core)
set_target_properties(qnmath_library PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden
                                                VISIBILITY_INLINES_HIDDEN ON)
numora_runtime_library(qnmath_library QnMath32W.dll ${NUMORA_DLL_DIR})
numora_exports_only(qnmath_library ${CMAKE_SOURCE_DIR}/cmake/library_entry.map)
