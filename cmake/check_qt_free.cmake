# cmake -DFILE=<program or library> -P check_qt_free.cmake: fails when the
# file loads a Qt library, directly or through a library it needs.
execute_process(COMMAND ldd ${FILE} OUTPUT_VARIABLE deps ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${FILE} failed: ${err}")
endif()
string(REGEX MATCHALL "libQt[0-9]*[A-Za-z]+" qt "${deps}")
if(qt)
  list(REMOVE_DUPLICATES qt)
  message(FATAL_ERROR "${FILE} loads ${qt}")
endif()
