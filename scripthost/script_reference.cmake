# The script window's reference data (function and operator records, example
# scripts, the example index file) as plain C++.
numora_library(numora_script_reference STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reference_data.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reference_texts.cpp
  PUBLIC numora_scripthost numora_platform numora_numtext)
