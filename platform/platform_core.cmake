# The Qt-free part of our layer over the system: errors, the clock, random
# numbers, UTF-8/UTF-16 conversion, library loading and the program folder
# (number texts are numora_numtext, blanks a header). Numerical code links
# this and never the Qt part. A shared library, so the program and the
# extension libraries it loads share one random generator and one clock.
numora_library(numora_platform_core SHARED PROGRAM
  OUTPUT_DIR ${NUMORA_BIN_DIR}
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
          ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
          ${CMAKE_CURRENT_LIST_DIR}/freed_memory.cpp
          ${CMAKE_CURRENT_LIST_DIR}/library_loader.cpp
          ${CMAKE_CURRENT_LIST_DIR}/program_folder.cpp
          ${CMAKE_CURRENT_LIST_DIR}/random.cpp
          ${CMAKE_CURRENT_LIST_DIR}/utf16_convert.cpp
  PUBLIC numora_numtext
  PRIVATE ${CMAKE_DL_LIBS})
