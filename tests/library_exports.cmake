# The engine's libraries and the extension libraries export what their
# version scripts list and nothing else.
get_property(_export_listed GLOBAL PROPERTY NUMORA_EXPORT_LISTED_LIBRARIES)
foreach(_lib IN LISTS _export_listed)
  get_target_property(_map ${_lib} NUMORA_EXPORT_MAP)
  add_test(NAME ${_lib}_exports
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${_lib}> -DMAP=${_map}
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_exports.cmake)
  set_tests_properties(${_lib}_exports PROPERTIES LABELS unit)
endforeach()
